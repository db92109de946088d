#include <gtest/gtest.h>

#include <regex>

#include "server/Chart.h"

namespace zf::server {
namespace {

// The points of the polyline of that class, as "x,y" pairs.
std::vector<std::pair<double, double>> Points(const std::string& svg, const std::string& line) {
    std::smatch match;
    const std::regex polyline("class=\"" + line + "\"[^>]*points=\"([^\"]*)\"");
    std::vector<std::pair<double, double>> points;
    if (!std::regex_search(svg, match, polyline)) {
        return points;
    }
    const std::string text = match[1];
    const std::regex point("([0-9.]+),([0-9.]+)");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), point);
         it != std::sregex_iterator(); ++it) {
        points.emplace_back(std::stod((*it)[1]), std::stod((*it)[2]));
    }
    return points;
}

TEST(Chart, DrawsTheScoreAndTheBasesSecondBySecond) {
    const std::vector<SecondOfPlay> seconds = {{0, 3}, {150, 3}, {150, 2}, {600, 2}, {600, 1}};
    const std::string svg = ChartSvg(seconds);
    EXPECT_TRUE(svg.starts_with("<svg xmlns=\"http://www.w3.org/2000/svg\"")) << svg;
    EXPECT_NE(svg.find(">600<"), std::string::npos);  // the score scale's top

    const auto score = Points(svg, "score");
    ASSERT_EQ(score.size(), seconds.size());
    EXPECT_GT(score[0].second, score[1].second);  // the score climbs: y goes up the picture
    EXPECT_EQ(score[1].second, score[2].second);
    EXPECT_LT(score[3].second, score[1].second);
    EXPECT_EQ(score[3].second, score[4].second);
    for (std::size_t i = 1; i < score.size(); ++i) {
        EXPECT_GT(score[i].first, score[i - 1].first);
    }
    // Bases drop in steps: a level stretch, then straight down.
    const auto bases = Points(svg, "bases");
    ASSERT_EQ(bases.size(), 2 * seconds.size() - 1);
    EXPECT_EQ(bases[3].first, bases[4].first);
    EXPECT_LT(bases[3].second, bases[4].second);
}

TEST(Chart, AGameShorterThanASecondHasAnEmptyChart) {
    const std::string svg = ChartSvg({});
    EXPECT_TRUE(svg.starts_with("<svg"));
    EXPECT_EQ(svg.find("polyline"), std::string::npos);
}

}  // namespace
}  // namespace zf::server

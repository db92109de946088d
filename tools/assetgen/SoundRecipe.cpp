/*
 * Reads a sound recipe line by line into a SoundRecipe. ParseSoundRecipe hands each line to
 * ParseStatement, which sets a field of the recipe or has ParseLayer build a layer from key=value
 * words. The helpers throw LineError without knowing where they are; the outer loop adds the
 * recipe's name and line number. Whether the recipe is complete is checked only after the last
 * line, so statements may come in any order.
 */
#include "SoundRecipe.h"

#include <map>
#include <sstream>
#include <stdexcept>

namespace zf::assetgen {

namespace {

// A type of its own, so that ParseSoundRecipe catches only these errors to put the line number in
// front.
struct LineError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

double Number(const std::string& text) {
    std::size_t used = 0;
    double value = 0.0;
    try {
        value = std::stod(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    // std::stod stops at the first character it can't use, so "12abc" gives 12 with used = 2;
    // comparing with the full size rejects such leftovers.
    if (used == 0 || used != text.size()) {
        throw LineError("'" + text + "' is not a number");
    }
    return value;
}

Wave WaveNamed(const std::string& name) {
    static const std::map<std::string, Wave> kWaves = {
        {"sine", Wave::Sine},         {"square", Wave::Square}, {"saw", Wave::Saw},
        {"triangle", Wave::Triangle}, {"noise", Wave::Noise},   {"grit", Wave::Grit}};
    const auto found = kWaves.find(name);
    if (found == kWaves.end()) {
        throw LineError("unknown wave '" + name + "'");
    }
    return found->second;
}

void SetLayerField(SoundLayer& layer, const std::string& key, const std::string& value,
                   bool& toGiven) {
    if (key == "wave") {
        layer.wave = WaveNamed(value);
    } else if (key == "sweep") {
        if (value != "exp" && value != "lin") {
            throw LineError("sweep is exp or lin");
        }
        layer.sweep = value == "exp" ? Sweep::Exponential : Sweep::Linear;
    } else if (key == "seed") {
        layer.seed = static_cast<unsigned>(Number(value));
    } else {
        // Maps each key to the address of its field in this very layer, so the map has to be built
        // anew on each call and can't be static like kWaves.
        const std::map<std::string, double*> numbers = {
            {"from", &layer.from},   {"to", &layer.to},        {"duty", &layer.duty},
            {"start", &layer.start}, {"dur", &layer.dur},      {"attack", &layer.attack},
            {"curve", &layer.curve}, {"level", &layer.level},  {"warble", &layer.warble},
            {"depth", &layer.depth}, {"smooth", &layer.smooth}};
        const auto found = numbers.find(key);
        if (found == numbers.end()) {
            throw LineError("unknown layer setting '" + key + "'");
        }
        *found->second = Number(value);
        // Stays true once set, whatever settings follow, so ParseLayer can tell a given pitch from
        // the field's default.
        toGiven = toGiven || key == "to";
    }
}

SoundLayer ParseLayer(std::istringstream& words, unsigned lineNumber) {
    SoundLayer layer;
    // Set before the settings are read, so a seed= on the line replaces it. Without one, layers on
    // different lines get different seeds.
    layer.seed = lineNumber;
    bool toGiven = false;
    std::string setting;
    while (words >> setting) {
        const std::size_t equals = setting.find('=');
        if (equals == std::string::npos) {
            throw LineError("layer setting '" + setting + "' has no '='");
        }
        SetLayerField(layer, setting.substr(0, equals), setting.substr(equals + 1), toGiven);
    }
    // Done after the loop because from may come late in the line: from=300 alone gives to = 300
    // rather than the field's default of 440.
    if (!toGiven) {
        layer.to = layer.from;
    }
    return layer;
}

std::string NextWord(std::istringstream& words, const std::string& statement) {
    std::string word;
    if (!(words >> word)) {
        throw LineError(statement + " needs a value");
    }
    return word;
}

void ParseStatement(SoundRecipe& recipe, const std::string& line, unsigned lineNumber) {
    // With no '#', find returns npos and substr keeps the whole line. A blank or comment-only line
    // then yields no word and changes nothing.
    std::istringstream words(line.substr(0, line.find('#')));
    std::string statement;
    if (!(words >> statement)) {
        return;
    }
    if (statement == "rate") {
        recipe.rate = static_cast<int>(Number(NextWord(words, statement)));
    } else if (statement == "length") {
        recipe.length = Number(NextWord(words, statement));
    } else if (statement == "peak") {
        recipe.peak = Number(NextWord(words, statement));
    } else if (statement == "loop") {
        recipe.loop = true;
    } else if (statement == "layer") {
        recipe.layers.push_back(ParseLayer(words, lineNumber));
    } else {
        throw LineError("unknown statement '" + statement + "'");
    }
}

}  // namespace

SoundRecipe ParseSoundRecipe(const std::string& text, const std::string& what) {
    SoundRecipe recipe;
    std::istringstream lines(text);
    std::string line;
    unsigned lineNumber = 0;
    while (std::getline(lines, line)) {
        ++lineNumber;
        try {
            ParseStatement(recipe, line, lineNumber);
        } catch (const LineError& error) {
            throw std::runtime_error(what + ":" + std::to_string(lineNumber) + ": " + error.what());
        }
    }
    // The rate was cut to a whole number when read, so "rate 0.5" is 0 here and is turned down
    // too.
    if (recipe.rate <= 0 || recipe.length <= 0.0 || recipe.layers.empty()) {
        throw std::runtime_error(what + ": needs a rate, a length and at least one layer");
    }
    return recipe;
}

}  // namespace zf::assetgen

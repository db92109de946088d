#pragma once
// Flip-to-flip intervals and CPU time of a run of frames, printed the same way for the
// game's platform and the baseline so that the two lines can be compared.

#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <numeric>
#include <vector>

namespace zf::bench {

// Frames presented before measuring: the first ones upload textures and build the GL
// pipeline, which is start-up cost, not pacing.
inline constexpr long kWarmUpFrames = 10;

inline std::int64_t NowNanos() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<std::int64_t>(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}

inline std::int64_t CpuNanos() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto nanos = [](const timeval& tv) {
        return static_cast<std::int64_t>(tv.tv_sec) * 1'000'000'000 +
               static_cast<std::int64_t>(tv.tv_usec) * 1000;
    };
    return nanos(usage.ru_utime) + nanos(usage.ru_stime);
}

class FrameStats {
  public:
    void Begin() {
        last_ = NowNanos();
        start_ = last_;
        cpuStart_ = CpuNanos();
    }
    void Flipped() {
        const std::int64_t now = NowNanos();
        if (start_ == 0) {
            return;
        }
        intervals_.push_back(now - last_);
        last_ = now;
    }
    void Report(const char* label, const char* renderer) const {
        std::vector<std::int64_t> sorted = intervals_;
        std::sort(sorted.begin(), sorted.end());
        const auto count = static_cast<double>(sorted.size());
        const double mean =
            static_cast<double>(std::accumulate(sorted.begin(), sorted.end(), std::int64_t{0})) /
            count;
        const std::size_t p99 = std::min(sorted.size() - 1, sorted.size() * 99 / 100);
        const double cpu = static_cast<double>(CpuNanos() - cpuStart_) / count;
        const double seconds = static_cast<double>(last_ - start_) / 1e9;
        std::printf(
            "%-9s renderer %-8s frames %zu  mean %.4f ms (%.3f fps)  min %.3f ms  p99 %.3f ms  "
            "max %.3f ms  cpu %.3f ms/frame  peak %.1f MB\n",
            label, renderer, sorted.size(), mean / 1e6, count / seconds,
            static_cast<double>(sorted.front()) / 1e6, static_cast<double>(sorted[p99]) / 1e6,
            static_cast<double>(sorted.back()) / 1e6, cpu / 1e6, PeakMegabytes());
    }

  private:
    static double PeakMegabytes() {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        return static_cast<double>(usage.ru_maxrss) / 1024.0;
    }

    std::int64_t start_ = 0;  // 0 until Begin
    std::int64_t last_ = 0;
    std::int64_t cpuStart_ = 0;
    std::vector<std::int64_t> intervals_;
};

}  // namespace zf::bench

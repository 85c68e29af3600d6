// A main for the baseline benchmarks: runs them as usual, then prints, for each of ours beside its
// peer, the ratio of CPU time per iteration (ours / peer) as the median over repetitions with its
// range. Repetitions pair by index, so run with --benchmark_repetitions=N (and
// --benchmark_enable_random_interleaving=true to interleave them on a busy machine).
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace ratio_report {

/// The peer's run name for one of ours, or "" when the run has no peer (a peer's own run).
using PeerOf = std::function<std::string(const std::string& ours)>;

class Reporter : public benchmark::ConsoleReporter {
public:
    explicit Reporter(PeerOf peer) : peerOf(std::move(peer)) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred || run.iterations <= 0) {
                continue;
            }
            seconds[run.benchmark_name()].push_back(run.cpu_accumulated_time / static_cast<double>(run.iterations));
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\nratio = our CPU time / the peer's (median over repetitions, [min, max])\n");
        for (const auto& [ours, a] : seconds) {
            const std::string peer = peerOf(ours);
            const auto it = seconds.find(peer);
            if (peer.empty() || it == seconds.end()) {
                continue;
            }
            const std::vector<double>& b = it->second;
            std::vector<double> ratios;
            for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
                if (b[i] > 0.0) {
                    ratios.push_back(a[i] / b[i]);
                }
            }
            if (ratios.empty()) {
                continue;
            }
            std::sort(ratios.begin(), ratios.end());
            const std::size_t n = ratios.size();
            const double median = n % 2 == 1 ? ratios[n / 2] : 0.5 * (ratios[n / 2 - 1] + ratios[n / 2]);
            std::printf("%-44s %7.2fx  [%.2f, %.2f]  n=%zu\n", ours.c_str(), median, ratios.front(), ratios.back(), n);
        }
        std::fflush(stdout);
    }

private:
    PeerOf peerOf;
    std::map<std::string, std::vector<double>> seconds;
};

/// Replaces "from" at the start of a run name with "to"; "" when the name does not start so.
inline std::string renamed(const std::string& name, const std::string& from, const std::string& to)
{
    return name.rfind(from, 0) == 0 ? to + name.substr(from.size()) : std::string();
}

inline int run(int argc, char** argv, PeerOf peerOf)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    Reporter reporter(std::move(peerOf));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

} // namespace ratio_report

#include "bench_support.h"

#include <algorithm>
#include <cstdio>

namespace bench {

namespace {
volatile double g_sink;
}

double TimeOnce(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    const auto stop = std::chrono::steady_clock::now();
    return std::chrono::duration<double>(stop - start).count();
}

double Median(std::vector<double> samples) {
    std::sort(samples.begin(), samples.end());
    const std::size_t n = samples.size();
    return n % 2 ? samples[n / 2] : (samples[n / 2 - 1] + samples[n / 2]) / 2;
}

std::vector<double> InterleavedMedians(const std::vector<std::function<void()>>& works, int rounds) {
    for (const auto& work : works) work();  // warm caches and allocator
    std::vector<std::vector<double>> samples(works.size());
    for (int round = 0; round < rounds; ++round)
        for (std::size_t i = 0; i < works.size(); ++i) samples[i].push_back(TimeOnce(works[i]));
    std::vector<double> medians;
    for (auto& s : samples) medians.push_back(Median(s));
    return medians;
}

void PrintMedian(const std::string& what, double seconds, double perUnits, const std::string& unit) {
    std::printf("median %s %.1f us, %.2f ns per %s\n", what.c_str(), seconds * 1e6, seconds * 1e9 / perUnits,
                unit.c_str());
}

void PrintRatio(const std::string& name, double value, double goal) {
    std::printf("ratio %s %.2f goal <= %.1f\n", name.c_str(), value, goal);
    std::fflush(stdout);
}

void Consume(double value) { g_sink = value; }

namespace {
std::vector<Benchmark>& Registry() {
    static std::vector<Benchmark> registry;
    return registry;
}
}  // namespace

Registration::Registration(const char* name, void (*run)()) { Registry().push_back({name, run}); }

const std::vector<Benchmark>& Registered() { return Registry(); }

}  // namespace bench

// Timing helpers for the benchmarks: each measurement is repeated and its median taken,
// and every benchmark prints one ratio line "ratio NAME VALUE goal <= GOAL".
#pragma once
#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace bench {

// Seconds taken by one call of work.
double TimeOnce(const std::function<void()>& work);

double Median(std::vector<double> samples);

// Times each of the works once per round, interleaved so that drifts of the machine fall on
// all of them alike, and gives the median seconds of each.
std::vector<double> InterleavedMedians(const std::vector<std::function<void()>>& works, int rounds);

void PrintMedian(const std::string& what, double seconds, double perUnits, const std::string& unit);
void PrintRatio(const std::string& name, double value, double goal);

// A benchmark that the program can run by name. Each benchmark file registers its own with
// a namespace-scope `const bench::Registration reg{"name", Function};`, so that adding one
// touches no shared list.
struct Benchmark {
    const char* name;
    void (*run)();
};
struct Registration {
    Registration(const char* name, void (*run)());
};
// Every registered benchmark, in registration order.
const std::vector<Benchmark>& Registered();

// Keeps a computed value alive, so that the compiler cannot drop the loop that made it.
void Consume(double value);

}  // namespace bench

// calib_bench [NAME...]: runs the named benchmarks, or all of them, and prints for each one
// line "ratio NAME VALUE goal <= GOAL" with the medians behind it. Exits non-zero only when
// a benchmark could not run (an unknown name), not when a goal is missed.
#include <clocale>
#include <cstdio>
#include <cstring>
#include <vector>

#include "engine_bench.h"

namespace {

struct Benchmark {
    const char* name;
    void (*run)();
};

const Benchmark kBenchmarks[] = {
    {"calibrate-per-level", bench::CalibratePerLevel},
    {"quantify-scaling", bench::QuantifyScaling},
    {"methane-pooling", bench::MethanePooling},
};

const Benchmark* Find(const char* name) {
    for (const Benchmark& b : kBenchmarks)
        if (std::strcmp(b.name, name) == 0) return &b;
    return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    setlocale(LC_CTYPE, "rus");  // as the plug-in sets it at start-up
    std::vector<const Benchmark*> selected;
    for (int i = 1; i < argc; ++i) {
        const Benchmark* b = Find(argv[i]);
        if (!b) {
            std::fprintf(stderr, "calib_bench: no benchmark named %s; known:", argv[i]);
            for (const Benchmark& known : kBenchmarks) std::fprintf(stderr, " %s", known.name);
            std::fprintf(stderr, "\n");
            return 2;
        }
        selected.push_back(b);
    }
    if (selected.empty())
        for (const Benchmark& b : kBenchmarks) selected.push_back(&b);
    for (const Benchmark* b : selected) b->run();
    return 0;
}

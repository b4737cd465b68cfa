// calib_bench [NAME...]: runs the named benchmarks, or all of them, and prints for each one
// line "ratio NAME VALUE goal <= GOAL" with the medians behind it. Exits non-zero only when
// a benchmark could not run (an unknown name), not when a goal is missed.
#include <clocale>
#include <cstdio>
#include <cstring>
#include <vector>

#include "bench_support.h"
#include "display_turn.h"

namespace {

const bench::Benchmark* Find(const char* name) {
    for (const bench::Benchmark& b : bench::Registered())
        if (std::strcmp(b.name, name) == 0) return &b;
    return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    setlocale(LC_CTYPE, "rus");  // as the plug-in sets it at start-up
    std::vector<const bench::Benchmark*> selected;
    for (int i = 1; i < argc; ++i) {
        const bench::Benchmark* b = Find(argv[i]);
        if (!b) {
            std::fprintf(stderr, "calib_bench: no benchmark named %s; known:", argv[i]);
            for (const bench::Benchmark& known : bench::Registered()) std::fprintf(stderr, " %s", known.name);
            std::fprintf(stderr, "\n");
            return 2;
        }
        selected.push_back(b);
    }
    // The benchmarks that open the dialog take their turn on the Wine session's display first.
    const desktop::DisplayTurnOnFirstWindow displayTurn("calib_bench");
    if (selected.empty())
        for (const bench::Benchmark& b : bench::Registered()) selected.push_back(&b);
    for (const bench::Benchmark* b : selected) b->run();
    return 0;
}

// The main of every benchmark program: Google Benchmark's runner with a console header that says
// how the measured code and the benchmark library were built.
//
// Debian builds the benchmark library optimised but without NDEBUG, so its stock header warns
// "Library was built as DEBUG". That concerns only the library's own assertions, not the code
// timed; what makes figures invalid is an unoptimised build of our code, which this header names.
#include <benchmark/benchmark.h>

#include <cstring>
#include <ctime>
#include <iostream>

#ifndef HV_BUILD_TYPE
#define HV_BUILD_TYPE "unknown"
#endif

namespace {

bool optimised() {
#ifdef __OPTIMIZE__
    return true;
#else
    return false;
#endif
}

class Reporter : public benchmark::ConsoleReporter {
public:
    using ConsoleReporter::ConsoleReporter;
    bool ReportContext(const Context& context) override {
        name_field_width_ = context.name_field_width;
        printed_header_ = false;
        prev_counters_.clear();
        std::ostream& out = GetErrorStream();
        char date[64];
        std::time_t t = std::time(nullptr);
        std::strftime(date, sizeof date, "%Y-%m-%dT%H:%M:%S%z", std::localtime(&t));
        out << date << "\n";
        if (Context::executable_name) out << "Running " << Context::executable_name << "\n";
        const benchmark::CPUInfo& cpu = context.cpu_info;
        out << "Run on (" << cpu.num_cpus << " X " << cpu.cycles_per_second / 1e6 << " MHz CPU"
            << (cpu.num_cpus > 1 ? "s" : "") << ")\n";
        if (!cpu.load_avg.empty()) {
            out << "Load Average:";
            for (double l : cpu.load_avg) out << " " << l;
            out << "\n";
        }
        out << "Measured code: " << HV_BUILD_TYPE << " build, " << (optimised() ? "optimised" : "NOT optimised")
            << "; benchmark library: Debian's optimised build (its assertions on)\n";
        if (!optimised()) out << "***WARNING*** the measured code is not optimised: the figures are not valid.\n";
        if (cpu.scaling == benchmark::CPUInfo::ENABLED)
            out << "***WARNING*** CPU scaling is enabled: real time measurements may be noisy.\n";
        return true;
    }
};

}  // namespace

int main(int argc, char** argv) {
    // --benchmark_format=json or csv keeps the library's own reporter. Read before Initialize,
    // which takes the library's own options out of argv.
    bool console = true;
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--benchmark_format=", 19) == 0 && std::strcmp(argv[i] + 19, "console") != 0)
            console = false;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    if (console) {
        Reporter reporter;
        benchmark::RunSpecifiedBenchmarks(&reporter);
    } else {
        benchmark::RunSpecifiedBenchmarks();
    }
    benchmark::Shutdown();
    return 0;
}

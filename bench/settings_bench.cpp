#include "core/appsettings.h"
#include "core/profilestore.h"
#include <benchmark/benchmark.h>

// Start-up reads every option; this shows what that costs against an in-memory store.
static void BM_LoadSettings(benchmark::State &state)
{
    MemoryProfileStore store;
    const AppSettings defaults;
    defaults.Save(store, &defaults.displayFont);
    for (auto _ : state) {
        AppSettings s;
        s.Load(store);
        benchmark::DoNotOptimize(s.tabSize);
    }
}
BENCHMARK(BM_LoadSettings);
BENCHMARK_MAIN();

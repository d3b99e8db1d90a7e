// The calculator's per-keystroke work and its start-up load, on the shipped tables.
//   build/release/bench/tarvel_core_bench

#include "core/calculator/Recalculate.h"
#include "core/tables/ReferenceTables.h"

#include <benchmark/benchmark.h>

namespace {

const tarvel::ReferenceTables &ShippedTables()
{
    static const tarvel::ReferenceTables tables = [] {
        tarvel::ReferenceTables loaded;
        tarvel::LoadReferenceTables(loaded, ".", TARVEL_SOURCE_DIR);
        return loaded;
    }();
    return tables;
}

// One full recalculation with all three inputs filled: a 100-litre wash, the reading, a target of 22 %.
void RecalculateReading(benchmark::State &state, const char *reading)
{
    const tarvel::ReferenceTables &tables = ShippedTables();
    tarvel::MapFieldTexts fields;
    fields.SetText(tarvel::Field::Text1, reading);
    fields.SetText(tarvel::Field::Text2, "100");
    fields.SetText(tarvel::Field::Text6, "22");
    for (auto _ : state) {
        tarvel::Recalculate(fields, tables, ",");
        benchmark::DoNotOptimize(fields);
    }
}

void BM_LoadReferenceTables(benchmark::State &state)
{
    tarvel::ReferenceTables tables;
    for (auto _ : state) {
        tarvel::LoadReferenceTables(tables, ",", TARVEL_SOURCE_DIR);
        benchmark::DoNotOptimize(tables);
    }
}

} // namespace

BENCHMARK_CAPTURE(RecalculateReading, NoMatch, "-5");            // density below water: nothing matches
BENCHMARK_CAPTURE(RecalculateReading, MidTable, "068");          // about 16.6 %
BENCHMARK_CAPTURE(RecalculateReading, EveryIndexMatches, "999"); // above 84 %: all 841 rows match
BENCHMARK(BM_LoadReferenceTables)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();

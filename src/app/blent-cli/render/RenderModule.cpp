/*
 * Exports one visible, unmangled function that hands out renderPerformance's address.
 */
#include "PerformanceRender.h"
#include "RenderEntry.h"

extern "C" __attribute__((visibility("default"))) trimbelo::cli::RenderFunction
trimbeloRenderEntry() {
    return &trimbelo::audio::renderPerformance;
}

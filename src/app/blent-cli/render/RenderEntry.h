#pragma once

#include "performance/PerformanceRecorder.h"

#include <optional>
#include <span>
#include <string>

namespace trimbelo::cli {

// The built-in synthesiser's rendering, in a module of its own that blent-cli loads only
// for perform --wav: FluidSynth and the sixty libraries it brings would otherwise be
// loaded at the start of every command. The reason on failure, nothing on success.
using RenderFunction = std::optional<std::string> (*)(std::span<const TimedMessages> messages,
                                                      const std::string& soundFont,
                                                      const std::string& path);

// The module's name, without the platform's suffix, and its one entry point.
inline constexpr char kRenderModuleName[] = "blent-cli-render";
inline constexpr char kRenderEntryName[] = "trimbeloRenderEntry";
using RenderEntry = RenderFunction (*)();

} // namespace trimbelo::cli

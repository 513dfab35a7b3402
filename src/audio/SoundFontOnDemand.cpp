#include "SoundFontOnDemand.h"

#include "common/CallbackGuard.h"

#include <fluidsynth.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>

#include <fcntl.h>
#include <unistd.h>

namespace trimbelo::audio {

namespace {

// FluidSynth's file callbacks carry no data of ours but the name, so the cut-down files
// are found by name here. A name is the SoundFont's path with a part below it, which no
// real file can have (the SoundFont is a file, not a folder), so the synthesiser's own
// loader never opens one and ours opens nothing else.
struct Views {
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<const SoundFontView>> byName;
    unsigned long long named = 0;
};

Views& views() {
    static Views v;
    return v;
}

struct Handle {
    std::shared_ptr<const SoundFontView> view;
    int fd = -1;
    std::uint64_t position = 0;
};

void* openView(const char* name) {
    Handle* out = nullptr;
    callGuarded(
        [&] {
            std::shared_ptr<const SoundFontView> view;
            {
                const std::lock_guard lock(views().mutex);
                const auto found = views().byName.find(name);
                if (found == views().byName.end()) {
                    return;
                }
                view = found->second;
            }
            auto handle = std::make_unique<Handle>(Handle{std::move(view), -1, 0});
            handle->fd = ::open(handle->view->path().c_str(), O_RDONLY | O_CLOEXEC);
            if (handle->fd < 0) {
                return;
            }
            if (!handle->view->isTheFileRead(handle->fd)) {
                ::close(handle->fd);
                return;
            }
            out = handle.release();
        },
        [](std::string_view) {});
    return out;
}

int readView(void* buffer, fluid_long_long_t count, void* handle) {
    auto* h = static_cast<Handle*>(handle);
    if (count < 0 ||
        !h->view->read(h->fd, h->position,
                       {static_cast<std::uint8_t*>(buffer), static_cast<std::size_t>(count)})) {
        return FLUID_FAILED;
    }
    h->position += static_cast<std::uint64_t>(count);
    return FLUID_OK;
}

int seekView(void* handle, fluid_long_long_t offset, int origin) {
    auto* h = static_cast<Handle*>(handle);
    const auto size = static_cast<fluid_long_long_t>(h->view->size());
    const fluid_long_long_t base = origin == SEEK_SET ? 0
                                   : origin == SEEK_CUR
                                       ? static_cast<fluid_long_long_t>(h->position)
                                   : origin == SEEK_END ? size
                                                        : -1;
    if (base < 0 || offset < -base || offset > size - base) {
        return FLUID_FAILED;
    }
    h->position = static_cast<std::uint64_t>(base + offset);
    return FLUID_OK;
}

fluid_long_long_t tellView(void* handle) {
    return static_cast<fluid_long_long_t>(static_cast<Handle*>(handle)->position);
}

int closeView(void* handle) {
    auto* h = static_cast<Handle*>(handle);
    ::close(h->fd);
    delete h;
    return FLUID_OK;
}

} // namespace

SoundFontOnDemand::SoundFontOnDemand(fluid_synth_t* synth, fluid_settings_t* settings,
                                     SoundFontIndex index)
    : synth_(synth), index_(std::move(index)) {
    fluid_sfloader_t* loader = new_fluid_defsfloader(settings);
    if (loader != nullptr) {
        fluid_sfloader_set_callbacks(loader, openView, readView, seekView, tellView, closeView);
        fluid_synth_add_sfloader(synth_, loader);
    }
}

SoundFontOnDemand::~SoundFontOnDemand() {
    const std::lock_guard lock(views().mutex);
    for (const std::string& name : names_) {
        views().byName.erase(name);
    }
}

bool SoundFontOnDemand::start() {
    const auto all = index_.presets();
    if (all.empty()) {
        return load({});
    }
    return prepare(0, 0) && (loaded_ || whole_ || load({all.front()}));
}

bool SoundFontOnDemand::prepare(int bank, int program) {
    if (whole_) {
        return true;
    }
    // FluidSynth falls back from a preset the file lacks: a drum channel to bank 128's
    // first kit, others to bank 0's program, then to bank 0's first. Loading all of them
    // that exist selects the same, whatever the channel.
    std::vector<PresetNumber> candidates{{bank, program}};
    if (!index_.has({bank, program})) {
        candidates = {{128, 0},
                      index_.has({0, program}) ? PresetNumber{0, program} : PresetNumber{0, 0}};
    }
    // With the presets that share its samples, so that none of them is read twice.
    std::vector<PresetNumber> wanted;
    for (const PresetNumber& p : candidates) {
        if (asked_.insert(p).second) {
            for (const PresetNumber& q : index_.sharingSamples(p)) {
                asked_.insert(q);
                if (std::find(wanted.begin(), wanted.end(), q) == wanted.end()) {
                    wanted.push_back(q);
                }
            }
        }
    }
    return wanted.empty() || load(std::move(wanted));
}

bool SoundFontOnDemand::load(std::vector<PresetNumber> presets) {
    if (!presets.empty()) {
        auto view = std::make_shared<const SoundFontView>(index_.viewOf(presets));
        std::string name;
        {
            const std::lock_guard lock(views().mutex);
            name = index_.path() + "/#presets-" + std::to_string(++views().named);
            views().byName.emplace(name, std::move(view));
        }
        names_.push_back(name);
        if (fluid_synth_sfload(synth_, name.c_str(), 0) != FLUID_FAILED) {
            loaded_ = true;
            return true;
        }
    }
    whole_ = true;
    return fluid_synth_sfload(synth_, index_.path().c_str(), 0) != FLUID_FAILED;
}

} // namespace trimbelo::audio

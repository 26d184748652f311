/*
 * Keeps the embedded SVG images in one shared table, built on first use and looked up by id.
 * getInstance takes the lock only when no instance is published yet, and deleteInstance takes the
 * same lock. drawImage draws nothing when there is no cache or the id is unknown.
 */
#include "gui/toolkit/SvgCache.h"

#include <BinaryData.h>

#include <mutex>

std::atomic<SvgCache*> SvgCache::instance { nullptr };

namespace
{
// Recursive, so that a call from inside the creation finds the flag below
// instead of waiting for itself.
std::recursive_mutex& creationLock()
{
    static std::recursive_mutex lock;
    return lock;
}

bool beingCreated = false; // guarded by creationLock
} // namespace

SvgCache::SvgCache()
{
    const std::pair<int, const char*> sources[] {
        { mainLogoImage, BinaryData::MainLogo_svg },
        { infoPopupLogoImage, BinaryData::InfoPopupLogo_svg },
        { sliderImage, BinaryData::Slider_svg },
        { sliderBackgroundImage, BinaryData::SliderBackground_svg },
        { globalMixSliderImage, BinaryData::GlobalMixSlider_svg },
        { globalMixSliderBackgroundImage, BinaryData::GlobalMixSliderBackground_svg },
        { globalEnableRailImage, BinaryData::GlobalEnableRail_svg },
        { globalEnableThumbImage, BinaryData::GlobalEnableThumb_svg },
    };

    for (const auto& [id, text] : sources)
        images.try_emplace (id, text, juce::String());
}

SvgCache* SvgCache::getInstance()
{
    // Acquire pairs with the release store below, so a thread that sees the pointer also sees the
    // filled table.
    if (auto* existing = instance.load (std::memory_order_acquire))
        return existing;

    const std::lock_guard<std::recursive_mutex> lock (creationLock());
    // Another thread may have finished the creation while this one waited for the lock.
    if (auto* existing = instance.load (std::memory_order_acquire))
        return existing;

    // Only the creating thread can get here with the flag set, from inside the constructor; null
    // stops it from creating a second cache.
    if (beingCreated)
        return nullptr;

    auto* created = [] {
        // The flag is reset even if the constructor throws, so a later call can try again.
        const juce::ScopedValueSetter<bool> creating (beingCreated, true);
        return new SvgCache();
    }();
    instance.store (created, std::memory_order_release);
    return created;
}

void SvgCache::deleteInstance()
{
    const std::lock_guard<std::recursive_mutex> lock (creationLock());
    // The pointer is cleared before the delete, and the next getInstance builds a new cache.
    // Pointers obtained earlier are invalid afterwards.
    delete instance.exchange (nullptr, std::memory_order_acq_rel);
}

const SvgIcon* SvgCache::findIcon (int id) const
{
    const auto found = images.find (id);
    return found != images.end() ? &found->second : nullptr;
}

void SvgCache::drawImage (int id, juce::Graphics& g, juce::Rectangle<float> area)
{
    if (const auto* cache = getInstance())
        if (const auto* icon = cache->findIcon (id))
            icon->drawWithin (g, area);
}

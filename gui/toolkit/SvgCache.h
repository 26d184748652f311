#pragma once

#include "gui/toolkit/SvgIcon.h"

#include <atomic>
#include <map>

/** Keys of the cached images. 6 and 7 are not assigned. */
enum ImageId : int
{
    mainLogoImage = 0,
    infoPopupLogoImage = 1,
    sliderImage = 2,
    sliderBackgroundImage = 3,
    globalMixSliderImage = 4,
    globalMixSliderBackgroundImage = 5,
    globalEnableRailImage = 8,
    globalEnableThumbImage = 9,
};

/** The process-wide table of the embedded SVG images, made on first use
    (every image parsed once) and deleted when an editor closes; the next use
    makes it again. Drawing happens on the message thread; a lock orders only
    the creation and deletion of the one instance. */
class SvgCache
{
public:
    /** The instance, made on first use; null only for a call made from
        inside the creation itself. */
    static SvgCache* getInstance();

    /** Deletes the instance (and every parsed image) if there is one. */
    static void deleteInstance();

    /** Draws the image of that id into the area, scaled uniformly to fit and
        centred; an id without image draws nothing. */
    static void drawImage (int id, juce::Graphics& g, juce::Rectangle<float> area);

    /** The icon of that id, or null. */
    const SvgIcon* findIcon (int id) const;

private:
    SvgCache();

    std::map<int, SvgIcon> images;

    static std::atomic<SvgCache*> instance;
};

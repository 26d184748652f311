#pragma once

#include "gui/panels/BandButton.h"
#include "gui/toolkit/Component.h"
#include "gui/toolkit/Transition.h"

#include <array>

class BrDataModel;

/** The row of band buttons. When the band count changes the buttons' widths
    slide to the new count by a quarter of a band per 33 ms tick; a new
    selector grows from one button to the count. */
class BandSelector : public Component, private TransitionHost
{
public:
    explicit BandSelector (BrDataModel& model);
    ~BandSelector() override;

    void resized() override;

    BandButton& getButton (int band) { return buttons.at ((size_t) band); }
    /** The animated band count the layout uses now. */
    float getAnimatedCount() const noexcept { return countTransition.current; }
    using TransitionHost::isAnimating;

private:
    void setBandCount (int count);
    void onTransitionStep();

    std::array<BandButton, 5> buttons;
    LinearTransition countTransition;

    JUCE_DECLARE_NON_COPYABLE (BandSelector)
};

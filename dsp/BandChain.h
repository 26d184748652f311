#pragma once

#include "dsp/BandCountBypassProcessor.h"
#include "dsp/BandKey.h"
#include "dsp/EnabledProcessor.h"
#include "dsp/MainBandProcessor.h"
#include "dsp/MixProcessor.h"
#include "dsp/MuteProcessor.h"
#include "dsp/SoloProcessor.h"

/** One band's chain, from the outside in: solo, band-count bypass, enable,
    mute, band mix, and the band's stages. `BandChain (band, callbacks)` builds
    it and binds, inside out, every band parameter that drives it. */
using BandChain = SoloProcessor<BandCountBypassProcessor<
    EnabledProcessor<MuteProcessor<MixProcessor<MainBandProcessor, BandKey::mix>>, BandKey::enable>>>;

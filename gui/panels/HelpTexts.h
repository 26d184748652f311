#pragma once

#include <juce_core/juce_core.h>

/** One entry of the help strip: a title and a line of text. */
struct HelpText
{
    const char* title;
    const char* text;
};

/** The help entry of a "HelpTextId": 2 (the product) to 26 (the last
    chorus type); every other id, negative ones included, gives empty texts. */
HelpText helpTextTable (int id);

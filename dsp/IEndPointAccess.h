#pragma once

class AudioProcessorBase;

/** Gives a crossover node the two stages that receive its low and high
    outputs; asked once, when the node is built. */
class IEndPointAccess
{
public:
    virtual ~IEndPointAccess() = default;

    virtual AudioProcessorBase* getLowEndPoint (int crossover) = 0;
    virtual AudioProcessorBase* getHighEndPoint (int crossover) = 0;
};

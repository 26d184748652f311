#include "core/ApproximatelyEqual.h"
#include "core/Processor.h"

#include <algorithm>

// The program list: "Default", recorded before any parameter exists, and one
// program per XML file found in the program folder at start.
namespace gin
{
namespace
{
constexpr double stateLoadGuardMilliseconds = 2000.0;
constexpr int maxListedProgramFiles = 1000;
constexpr int extraHostProgramSlots = 50;

/** A folder name made from a setting: characters that file systems forbid
    and path separators removed, leading and trailing dots and spaces dropped
    (so never "." or ".."), never empty. */
juce::String cleanFolderName (const juce::String& name, const juce::String& fallback)
{
    const auto cleaned = juce::File::createLegalFileName (name).trimCharactersAtStart (". ").trimCharactersAtEnd (". ");
    return cleaned.isEmpty() ? fallback : cleaned;
}

/** The entry of that name directly inside a folder. juce::File::getChildFile
    would take a name starting with "~" as a path from a home folder, and so
    leave the folder. */
juce::File childNamed (const juce::File& folder, const juce::String& cleanedName)
{
    return juce::File (folder.getFullPathName() + juce::File::getSeparatorString() + cleanedName);
}
} // namespace

void Processor::recordDefaultProgram()
{
    programs.clear();

    auto* program = programs.add (std::make_unique<Program>());
    program->name = "Default";
    program->fullyLoaded = true;
    program->state = stateTree.createCopy();

    for (auto* parameter : allParameters)
    {
        const auto value = parameter->getClampedPlainValue();
        if (! parameter->isMetaParameter() && ! kel::approximatelyEqual (value, parameter->getPlainDefaultValue()))
            program->values.push_back ({ parameter->getUid(), value });
    }
}

void Processor::listProgramFiles()
{
    auto files = getProgramDirectory().findChildFiles (juce::File::findFiles, false, "*.xml");
    std::sort (files.begin(), files.end(), [] (const juce::File& a, const juce::File& b) {
        return a.getFullPathName().compareIgnoreCase (b.getFullPathName()) < 0;
    });

    for (int i = 0; i < juce::jmin (files.size(), maxListedProgramFiles); ++i)
    {
        auto program = std::make_unique<Program>();
        program->loadFromFile (files[i], false);
        program->file = files[i];
        programs.add (std::move (program));
    }
}

juce::File Processor::getProgramDirectory()
{
    // Separate child steps from cleaned names keep the folder inside the
    // user's application-data folder whatever the developer identifier holds.
    const auto appData = juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory);
    const auto developerFolder = childNamed (appData, cleanFolderName (options.devId, "developer"));
    const auto pluginFolder = childNamed (developerFolder, cleanFolderName (options.pluginName, "plugin"));
    const auto directory = childNamed (pluginFolder, "programs");
    if (! directory.isDirectory())
        directory.createDirectory();

    return directory;
}

juce::File Processor::getProgramFile (const juce::String& name)
{
    return childNamed (getProgramDirectory(), juce::File::createLegalFileName (name) + ".xml");
}

int Processor::getNumPrograms()
{
    if (maxPrograms == 0)
        maxPrograms = programs.size() + extraHostProgramSlots;

    return maxPrograms;
}

int Processor::getCurrentProgram()
{
    return currentProgram;
}

const juce::String Processor::getProgramName (int index)
{
    return juce::isPositiveAndBelow (index, programs.size()) ? programs[index]->name : juce::String ("----");
}

bool Processor::withinStateLoadGuard() const
{
    return lastStateLoadTime.has_value()
           && juce::Time::getMillisecondCounterHiRes() - *lastStateLoadTime < stateLoadGuardMilliseconds;
}

void Processor::setCurrentProgram (int index)
{
    if (getCurrentProgram() == index || index < 0 || withinStateLoadGuard() || index >= programs.size())
        return;

    auto* program = programs[index];
    if (! program->fullyLoaded)
        program->loadFromFile (program->file, true);

    // A program whose file is missing or unreadable keeps the current program.
    if (! program->fullyLoaded)
        return;

    for (auto* parameter : allParameters)
        parameter->setPlainValueNotifyingHost (parameter->getPlainDefaultValue());

    const int width = stateTree.getProperty ("width", -1);
    const int height = stateTree.getProperty ("height", -1);
    stateTree.removeAllProperties (nullptr);
    stateTree.removeAllChildren (nullptr);
    if (program->state.isValid())
        stateTree.copyPropertiesAndChildrenFrom (program->state, nullptr);
    if (width != -1)
        stateTree.setProperty ("width", width, nullptr);
    if (height != -1)
        stateTree.setProperty ("height", height, nullptr);

    for (const auto& entry : program->values)
        if (auto* parameter = getParameterByUid (entry.uid); parameter != nullptr && ! parameter->isMetaParameter())
            parameter->setPlainValueNotifyingHost (entry.value);

    currentProgram = index;
    updateHostDisplay();
    sendChangeMessage();
    onStateRestored();
}

void Processor::changeProgramName (int index, const juce::String& newName)
{
    // "Default" (index 0) has no file of its own: renaming it could overwrite
    // or delete a user's file of that name.
    if (index <= 0 || index >= programs.size())
        return;

    // A name with nothing left once cleaned would be stored as ".xml".
    if (juce::File::createLegalFileName (newName).trim().isEmpty())
        return;

    auto* program = programs[index];
    const auto newFile = getProgramFile (newName);

    // Never onto another file: one on disk (a program listed or not, or any
    // other file of that name) or one that another program was listed from.
    const auto takenByOther = std::any_of (programs.begin(), programs.end(), [&] (const Program* other) {
        return other != program && other->file == newFile;
    });
    if (newFile != program->file && (takenByOther || newFile.exists()))
        return;

    // The file is rewritten from the program, so it must be known completely
    // before the old file goes. When it cannot be read, only the name changes
    // and the file stays as it is.
    if (! program->fullyLoaded)
        program->loadFromFile (program->file, true);

    program->name = newName;

    // The old file is removed only once the new one is written completely.
    if (program->fullyLoaded && program->saveToFile (newFile))
    {
        if (newFile != program->file)
            program->file.deleteFile();

        program->file = newFile;
    }

    updateHostDisplay();
    sendChangeMessage();
}
} // namespace gin

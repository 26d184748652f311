#include "gui/toolkit/UserSettings.h"

#include "gui/toolkit/GuiConstants.h"

#include <mutex>
#include <thread>

#if ! JUCE_WINDOWS
 #include <fcntl.h>
 #include <sys/file.h>
 #include <unistd.h>
#endif

namespace UserSettings
{
const char* const scaleFactorKey = "ScaleFactor";
const char* const lowColourKey = "lowColour";
const char* const highColourKey = "highColour";

namespace
{
constexpr juce::int64 maximumFileSize = 1 << 20;
constexpr int lockTimeoutMs = 2000;

/** Serialises the settings accesses of this process and, through a lock on
    a file beside the settings (a named mutex on Windows), those of other
    processes. After the time-out the access goes ahead unlocked rather than
    stalling the editor. */
class SettingsLock
{
public:
    explicit SettingsLock (const juce::File& settingsFile) : inProcess (processMutex())
    {
#if JUCE_WINDOWS
        juce::ignoreUnused (settingsFile);
        entered = systemLock.enter (lockTimeoutMs);
#else
        if (! settingsFile.getParentDirectory().createDirectory())
            return;

        const auto path = settingsFile.withFileExtension ("lock").getFullPathName();
        descriptor = ::open (path.toRawUTF8(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (descriptor < 0)
            return;

        // Elapsed time as an unsigned difference stays right when the counter
        // wraps (every 49.7 days); a deadline compared directly would not.
        const auto start = juce::Time::getMillisecondCounter();
        while (::flock (descriptor, LOCK_EX | LOCK_NB) != 0
               && juce::Time::getMillisecondCounter() - start < (juce::uint32) lockTimeoutMs)
            std::this_thread::sleep_for (std::chrono::milliseconds (5));
#endif
    }

    ~SettingsLock()
    {
#if JUCE_WINDOWS
        if (entered)
            systemLock.exit();
#else
        if (descriptor >= 0)
            ::close (descriptor); // releases the flock
#endif
    }

private:
    static std::mutex& processMutex()
    {
        static std::mutex mutex;
        return mutex;
    }

    std::lock_guard<std::mutex> inProcess;
#if JUCE_WINDOWS
    juce::InterProcessLock systemLock { "ZorlaAudio.Quillane.settings" };
    bool entered = false;
#else
    int descriptor = -1;
#endif

    JUCE_DECLARE_NON_COPYABLE (SettingsLock)
};

constexpr const char* fileTag = "PROPERTIES";
constexpr const char* valueTag = "VALUE";
constexpr const char* nameAttribute = "name";
constexpr const char* valueAttribute = "val";

juce::PropertySet load (const juce::File& file)
{
    juce::PropertySet keys (makeSettingsOptions().ignoreCaseOfKeyNames);
    if (! file.existsAsFile() || file.getSize() > maximumFileSize)
        return keys;

    // Parsed from text with no document type: XmlDocument would otherwise
    // expand entities and could read files named in the declaration.
    const auto text = file.loadFileAsString();
    if (text.containsIgnoreCase ("<!DOCTYPE"))
        return keys;

    if (const auto xml = juce::parseXMLIfTagMatches (text, fileTag))
    {
        for (const auto* element : xml->getChildWithTagNameIterator (valueTag))
        {
            const auto name = element->getStringAttribute (nameAttribute);
            if (name.isEmpty())
                continue;

            const auto* child = element->getFirstChildElement();
            keys.setValue (name, child != nullptr
                                     ? child->toString (juce::XmlElement::TextFormat().singleLine().withoutHeader())
                                     : element->getStringAttribute (valueAttribute));
        }
    }

    return keys;
}

void save (const juce::File& file, juce::PropertySet& keys)
{
    juce::XmlElement doc (fileTag);
    const auto& all = keys.getAllProperties();
    for (int i = 0; i < all.size(); ++i)
    {
        auto* element = doc.createNewChildElement (valueTag);
        element->setAttribute (nameAttribute, all.getAllKeys()[i]);
        element->setAttribute (valueAttribute, all.getAllValues()[i]);
    }

    // A failed write is not reported: the editor goes on with its values.
    if (file.getParentDirectory().createDirectory())
        doc.writeTo (file);
}
} // namespace

juce::PropertiesFile::Options makeSettingsOptions()
{
    juce::PropertiesFile::Options options;
    options.applicationName = "Quillane";
    options.filenameSuffix = "settings";
    options.folderName = "ZorlaAudio";
    options.osxLibrarySubFolder = "Application Support";
    options.commonToAllUsers = false;
    options.ignoreCaseOfKeyNames = false;
    options.doNotSave = false;
    options.millisecondsBeforeSaving = 3000;
    options.storageFormat = juce::PropertiesFile::storeAsXML;
    options.processLock = nullptr;
    return options;
}

juce::File getSettingsFile()
{
    const auto options = makeSettingsOptions();
#if JUCE_LINUX || JUCE_BSD
    // JUCE would put the folder straight into the home folder; the settings
    // belong in the user's configuration folder.
    auto base = juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory);
    const auto configHome = juce::SystemStats::getEnvironmentVariable ("XDG_CONFIG_HOME", {});
    if (juce::File::isAbsolutePath (configHome))
        base = juce::File (configHome);

    return base.getChildFile (options.folderName).getChildFile (options.applicationName + "." + options.filenameSuffix);
#else
    return options.getDefaultFile();
#endif
}

juce::PropertySet read()
{
    const auto file = getSettingsFile();
    const SettingsLock lock (file);
    return load (file);
}

void update (const std::function<bool (juce::PropertySet&)>& change)
{
    const auto file = getSettingsFile();
    const SettingsLock lock (file);
    auto keys = load (file);
    if (change (keys))
        save (file, keys);
}

double readUserScale()
{
    const auto keys = read();
    if (! keys.containsKey (scaleFactorKey))
        return 1.0;

    const auto text = keys.getValue (scaleFactorKey).trim();
    return sanitiseUserScale (text.getDoubleValue());
}

void writeUserScale (double scale)
{
    const auto stored = sanitiseUserScale (scale);
    update ([stored] (juce::PropertySet& keys) {
        keys.setValue (scaleFactorKey, stored);
        return true;
    });
}
} // namespace UserSettings

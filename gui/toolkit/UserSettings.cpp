#include "gui/toolkit/UserSettings.h"

#include "gui/toolkit/GuiConstants.h"

#include "core/RegularFile.h"
#include "core/UntrustedXml.h"

#include <mutex>
#include <thread>

#if ! JUCE_WINDOWS
 #include <fcntl.h>
 #include <sys/file.h>
 #include <sys/stat.h>
 #include <unistd.h>
#endif

namespace UserSettings
{
const char* const scaleFactorKey = "ScaleFactor";
const char* const lowColourKey = "lowColour";
const char* const highColourKey = "highColour";

namespace
{
constexpr size_t maximumFileSize = 1 << 20;
constexpr int lockTimeoutMs = 2000;

/** Serialises the settings accesses of this process and, through a lock on
    a file beside the settings (a named mutex on Windows), those of other
    processes. Each wait has a time-out, after which the access goes ahead
    unlocked rather than stalling the editor; so does an access whose lock
    file is no regular file of its own. */
class SettingsLock
{
public:
    explicit SettingsLock (const juce::File& settingsFile)
    {
        retryUntilTimeOut ([this] { return inProcess.try_lock(); });

#if JUCE_WINDOWS
        juce::ignoreUnused (settingsFile);
        entered = systemLock.enter (lockTimeoutMs);
#else
        if (! settingsFile.getParentDirectory().createDirectory())
            return;

        // Never through a link, and never waiting on a pipe put there.
        const auto path = settingsFile.withFileExtension ("lock").getFullPathName();
        descriptor = ::open (path.toRawUTF8(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, 0600);
        if (descriptor < 0)
            return;

        struct stat info
        {
        };
        if (::fstat (descriptor, &info) != 0 || ! S_ISREG (info.st_mode))
        {
            ::close (descriptor);
            descriptor = -1;
            return;
        }

        retryUntilTimeOut ([this] { return ::flock (descriptor, LOCK_EX | LOCK_NB) == 0; });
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
    /** Calls attempt every 5 ms until it succeeds or the time-out has
        passed. Elapsed time as an unsigned difference stays right when the
        millisecond counter wraps (every 49.7 days); a deadline compared
        directly would not. */
    template <typename Attempt>
    static bool retryUntilTimeOut (Attempt&& attempt)
    {
        const auto start = juce::Time::getMillisecondCounter();
        while (! attempt())
        {
            if (juce::Time::getMillisecondCounter() - start >= (juce::uint32) lockTimeoutMs)
                return false;
            std::this_thread::sleep_for (std::chrono::milliseconds (5));
        }
        return true;
    }

    // A plain mutex tried in turns rather than std::timed_mutex, whose timed
    // wait ThreadSanitizer cannot follow (it then reports every unlock).
    static std::mutex& processMutex()
    {
        static std::mutex mutex;
        return mutex;
    }

    std::unique_lock<std::mutex> inProcess { processMutex(), std::defer_lock };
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

/** The keys read from the file, and whether writing the file may replace it:
    not when it could not be read or understood, since that would drop
    whatever it holds. */
struct StoredKeys
{
    juce::PropertySet keys { makeSettingsOptions().ignoreCaseOfKeyNames };
    bool writable = false;
};

StoredKeys load (const juce::File& file)
{
    StoredKeys stored;
    const auto contents = kel::RegularFile::read (file, maximumFileSize);
    if (contents.status == kel::RegularFile::Status::missing
        || (contents.status == kel::RegularFile::Status::read && contents.bytes.isEmpty()))
    {
        stored.writable = true;
        return stored;
    }
    if (contents.status != kel::RegularFile::Status::read)
        return stored;

    const auto xml = kel::parseUntrustedXml (static_cast<const char*> (contents.bytes.getData()),
                                             contents.bytes.getSize());
    if (xml == nullptr || ! xml->hasTagName (fileTag))
        return stored;

    for (const auto* element : xml->getChildWithTagNameIterator (valueTag))
    {
        const auto name = element->getStringAttribute (nameAttribute);
        if (name.isEmpty())
            continue;

        const auto* child = element->getFirstChildElement();
        stored.keys.setValue (name, child != nullptr
                                        ? child->toString (juce::XmlElement::TextFormat().singleLine().withoutHeader())
                                        : element->getStringAttribute (valueAttribute));
    }
    stored.writable = true;
    return stored;
}

bool save (const juce::File& file, juce::PropertySet& keys)
{
    juce::XmlElement doc (fileTag);
    const auto& all = keys.getAllProperties();
    for (int i = 0; i < all.size(); ++i)
    {
        auto* element = doc.createNewChildElement (valueTag);
        element->setAttribute (nameAttribute, all.getAllKeys()[i]);
        element->setAttribute (valueAttribute, all.getAllValues()[i]);
    }

    return file.getParentDirectory().createDirectory() && doc.writeTo (file);
}

/** Values this process set but could not write to the settings file,
    because it could not be read, was refused or could not be written. They
    stand in for the file's own until a write succeeds, so the editor keeps
    the user's choices. They belong to one path: the settings file moves
    only when the user's folders do. Any thread, under their own mutex (held
    only to copy). */
class UnwrittenKeys
{
public:
    static UnwrittenKeys& get()
    {
        static UnwrittenKeys keys;
        return keys;
    }

    void applyTo (const juce::File& file, juce::PropertySet& keys) const
    {
        const std::lock_guard lock (mutex);
        if (file == settingsFile)
            keys.addAllPropertiesFrom (unwritten);
    }

    /** Keeps every key whose value differs between before and after. */
    void keepChanges (const juce::File& file, const juce::StringPairArray& before, const juce::StringPairArray& after)
    {
        const std::lock_guard lock (mutex);
        if (file != settingsFile)
        {
            unwritten.clear();
            settingsFile = file;
        }

        for (int i = 0; i < after.size(); ++i)
        {
            const auto& key = after.getAllKeys()[i];
            if (! before.containsKey (key) || before[key] != after.getAllValues()[i])
                unwritten.setValue (key, after.getAllValues()[i]);
        }
    }

    void written (const juce::File& file)
    {
        const std::lock_guard lock (mutex);
        if (file == settingsFile)
            unwritten.clear();
    }

private:
    mutable std::mutex mutex;
    juce::File settingsFile;
    juce::PropertySet unwritten { makeSettingsOptions().ignoreCaseOfKeyNames };
};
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
    auto keys = load (file).keys;
    UnwrittenKeys::get().applyTo (file, keys);
    return keys;
}

void update (const std::function<bool (juce::PropertySet&)>& change)
{
    const auto file = getSettingsFile();
    const SettingsLock lock (file);
    auto stored = load (file);
    UnwrittenKeys::get().applyTo (file, stored.keys);

    const auto before = stored.keys.getAllProperties();
    if (! change (stored.keys))
        return;

    // The unwritten values went into this write with the rest.
    if (stored.writable && save (file, stored.keys))
        UnwrittenKeys::get().written (file);
    else
        UnwrittenKeys::get().keepChanges (file, before, stored.keys.getAllProperties());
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

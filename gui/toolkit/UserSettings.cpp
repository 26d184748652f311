#include "gui/toolkit/UserSettings.h"

#include "gui/toolkit/GuiConstants.h"

#include "core/RegularFile.h"
#include "core/UntrustedXml.h"

#include <chrono>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

#if ! JUCE_WINDOWS
 #include <cerrno>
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

/** Serialises the accesses of this process. Each holds it only while it
    reads or writes the file and waits for the lock of other processes (at
    most what the allowance leaves), so none waits long for it. It also
    guards the allowance and the values kept in memory. */
std::mutex& processMutex()
{
    static std::mutex mutex;
    return mutex;
}

/** What waiting for the lock of another process may take in all: at most
    200 ms, refilled at 20 ms a second. However long or often another
    process holds the lock, the accesses of an editor open wait at most
    about 200 ms together, not each; with the allowance spent, an access
    tries the lock once. Under the process mutex. */
class WaitAllowance
{
public:
    static WaitAllowance& get()
    {
        static WaitAllowance allowance;
        return allowance;
    }

    double availableMs()
    {
        const auto now = juce::Time::getMillisecondCounterHiRes();
        leftMs = juce::jmin (capacityMs, leftMs + (now - refilledAt) * refillPerMs);
        refilledAt = now;
        return leftMs;
    }

    void spend (double ms) { leftMs = juce::jmax (0.0, leftMs - ms); }

private:
    static constexpr double capacityMs = 200.0;
    static constexpr double refillPerMs = 0.02;
    double leftMs = capacityMs;
    double refilledAt = juce::Time::getMillisecondCounterHiRes();
};

/** The lock that the writers of all processes take, on a file beside the
    settings (a mutex named after them on Windows), so that no write loses
    another's keys. Taken under the process mutex. */
class SettingsLock
{
public:
    enum class State
    {
        held,
        busy, // another process held it for as long as this one waited
        none // no lock file of its own to take: writes go ahead unlocked
    };

    enum class Wait
    {
        withinAllowance,
        never
    };

    SettingsLock (const juce::File& settingsFile, Wait wait)
    {
        auto& allowance = WaitAllowance::get();
        const auto maximumWaitMs = wait == Wait::never ? 0.0 : allowance.availableMs();
        const auto start = juce::Time::getMillisecondCounterHiRes();
        state = take (settingsFile, maximumWaitMs);
        allowance.spend (juce::Time::getMillisecondCounterHiRes() - start);
    }

    ~SettingsLock()
    {
#if JUCE_WINDOWS
        if (state == State::held)
            systemLock->exit();
#else
        if (descriptor >= 0)
            ::close (descriptor); // releases the flock
#endif
    }

    bool mayWrite() const noexcept
    {
        return state != State::busy;
    }

private:
#if JUCE_WINDOWS
    State take (const juce::File& settingsFile, double maximumWaitMs)
    {
        // A named mutex is the whole machine's: named after the file (its
        // path in lower case, as Windows compares paths), like the lock file
        // beside it elsewhere, it locks this user's settings only.
        const auto path = settingsFile.getFullPathName().toLowerCase();
        systemLock.emplace ("ZorlaAudio.Quillane.settings." + juce::String::toHexString (path.hashCode64()));

        // A time-out of 0 would refuse whenever the mutex exists at all.
        return systemLock->enter (juce::jmax (1, (int) maximumWaitMs)) ? State::held : State::busy;
    }

    std::optional<juce::InterProcessLock> systemLock;
#else
    State take (const juce::File& settingsFile, double maximumWaitMs)
    {
        if (! settingsFile.getParentDirectory().createDirectory())
            return State::none;

        // Never through a link, and never waiting on a pipe put there.
        const auto path = settingsFile.withFileExtension ("lock").getFullPathName();
        descriptor = ::open (path.toRawUTF8(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, 0600);
        if (descriptor < 0)
            return State::none;

        struct stat info
        {
        };
        if (::fstat (descriptor, &info) != 0 || ! S_ISREG (info.st_mode))
            return State::none;

        const auto start = juce::Time::getMillisecondCounterHiRes();
        while (::flock (descriptor, LOCK_EX | LOCK_NB) != 0)
        {
            if (errno != EWOULDBLOCK && errno != EINTR)
                return State::none; // a file system without locks
            if (juce::Time::getMillisecondCounterHiRes() - start >= maximumWaitMs)
                return State::busy;
            std::this_thread::sleep_for (std::chrono::milliseconds (2));
        }
        return State::held;
    }

    int descriptor = -1;
#endif
    State state = State::none;

    JUCE_DECLARE_NON_COPYABLE (SettingsLock)
};

constexpr const char* fileTag = "PROPERTIES";
constexpr const char* valueTag = "VALUE";
constexpr const char* nameAttribute = "name";
constexpr const char* valueAttribute = "val";

juce::PropertySet makeKeys()
{
    return juce::PropertySet (makeSettingsOptions().ignoreCaseOfKeyNames);
}

/** A map of the keys: found without walking them all (a set of keys is
    looked through one by one), and compared whatever their order. */
std::map<juce::String, juce::String> toMap (const juce::StringPairArray& keys)
{
    std::map<juce::String, juce::String> map;
    for (int i = 0; i < keys.size(); ++i)
        map.insert_or_assign (keys.getAllKeys()[i], keys.getAllValues()[i]);
    return map;
}

/** The keys of a settings document, or none when it is no such document or
    is refused (see kel::parseUntrustedXml). A key set twice takes its last
    value. The keys come in order of their names, taken in all at once: one
    by one, each would be looked for among those before it, which for the
    thousands a file may hold takes far longer than reading it. */
std::optional<juce::PropertySet> parse (const void* utf8, size_t numBytes)
{
    const auto xml = kel::parseUntrustedXml (static_cast<const char*> (utf8), numBytes);
    if (xml == nullptr || ! xml->hasTagName (fileTag))
        return std::nullopt;

    std::map<juce::String, juce::String> found;
    for (const auto* element : xml->getChildWithTagNameIterator (valueTag))
    {
        const auto name = element->getStringAttribute (nameAttribute);
        if (name.isEmpty())
            continue;

        const auto* child = element->getFirstChildElement();
        found.insert_or_assign (
            name, child != nullptr ? child->toString (juce::XmlElement::TextFormat().singleLine().withoutHeader())
                                   : element->getStringAttribute (valueAttribute));
    }

    auto keys = makeKeys();
    keys.getAllProperties().addMap (found);
    return keys;
}

/** The keys read from the file, and whether writing the file may replace it:
    not when it could not be read or understood, since that would drop
    whatever it holds. */
struct StoredKeys
{
    juce::PropertySet keys = makeKeys();
    bool writable = false;
};

StoredKeys load (const juce::File& file)
{
    const auto contents = kel::RegularFile::read (file, maximumFileSize);
    if (contents.status == kel::RegularFile::Status::missing
        || (contents.status == kel::RegularFile::Status::read && contents.bytes.isEmpty()))
        return { makeKeys(), true };
    if (contents.status != kel::RegularFile::Status::read)
        return {};

    auto keys = parse (contents.bytes.getData(), contents.bytes.getSize());
    if (! keys.has_value())
        return {};
    return { std::move (*keys), true };
}

/** Writes the keys, unless load would not read them back as they are (a
    file over the size limit, say, or a value XML cannot carry): from then on
    every read would refuse the file and every write leave it alone, so its
    keys would never be kept again. */
bool save (const juce::File& file, juce::PropertySet& keys)
{
    // Each child prepended, from the last: appending walks the whole list.
    juce::XmlElement doc (fileTag);
    const auto& all = keys.getAllProperties();
    for (int i = all.size(); --i >= 0;)
    {
        auto* element = new juce::XmlElement (valueTag);
        element->setAttribute (nameAttribute, all.getAllKeys()[i]);
        element->setAttribute (valueAttribute, all.getAllValues()[i]);
        doc.prependChildElement (element);
    }

    juce::MemoryOutputStream text;
    doc.writeTo (text);
    if (text.getDataSize() > maximumFileSize)
        return false;

    auto readBack = parse (text.getData(), text.getDataSize());
    if (! readBack.has_value() || toMap (readBack->getAllProperties()) != toMap (all))
        return false;

    return file.getParentDirectory().createDirectory()
           && kel::RegularFile::replace (file, text.getData(), text.getDataSize());
}

/** Values this process set but could not write to the settings file: the
    file could not be read, was refused or could not be written, or another
    process held the lock. They stand in for the file's own until a write
    succeeds, so the editor keeps the user's choices. They belong to one
    path: the settings file moves only when the user's folders do. Under the
    process mutex. */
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
        if (file == settingsFile)
            keys.addAllPropertiesFrom (unwritten);
    }

    /** Keeps every key whose value differs between before and after. */
    void keepChanges (const juce::File& file, const juce::StringPairArray& before, const juce::StringPairArray& after)
    {
        if (file != settingsFile)
        {
            unwritten.clear();
            settingsFile = file;
            waitingForLock = false;
        }

        const auto previous = toMap (before);
        for (int i = 0; i < after.size(); ++i)
        {
            const auto& key = after.getAllKeys()[i];
            const auto& value = after.getAllValues()[i];
            const auto found = previous.find (key);
            if (found == previous.end() || found->second != value)
                unwritten.setValue (key, value);
        }
    }

    /** Whether values (of the file) wait only for the lock, to be written
        once it is free. */
    bool waitsForTheLock() const { return waitingForLock; }
    bool waitsForTheLock (const juce::File& file) const { return file == settingsFile && waitingForLock; }

    void setWaitingForTheLock (bool waiting) { waitingForLock = waiting && unwritten.getAllProperties().size() > 0; }

    void written (const juce::File& file)
    {
        if (file == settingsFile)
        {
            unwritten.clear();
            waitingForLock = false;
        }
    }

private:
    juce::File settingsFile;
    juce::PropertySet unwritten = makeKeys();
    bool waitingForLock = false;
};

/** Reads the keys (without the lock: every write replaces the file at once,
    so a reader sees a whole one), lets `change` modify them and writes them
    when it returns true or values wait for the lock, which is held. Values
    that cannot be written are kept in memory. */
void store (const juce::File& file, const SettingsLock& lock, const std::function<bool (juce::PropertySet&)>& change)
{
    auto& unwritten = UnwrittenKeys::get();
    auto stored = load (file);
    unwritten.applyTo (file, stored.keys);

    const auto before = stored.keys.getAllProperties();
    const auto changed = change (stored.keys);
    if (! lock.mayWrite())
    {
        if (changed)
        {
            unwritten.keepChanges (file, before, stored.keys.getAllProperties());
            unwritten.setWaitingForTheLock (true);
        }
        return;
    }
    if (! changed && ! unwritten.waitsForTheLock (file))
        return;

    // The unwritten values went into this write with the rest.
    if (stored.writable && save (file, stored.keys))
    {
        unwritten.written (file);
        return;
    }
    unwritten.keepChanges (file, before, stored.keys.getAllProperties());
    unwritten.setWaitingForTheLock (false);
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
    const std::lock_guard inProcess (processMutex());
    auto keys = load (file).keys;
    UnwrittenKeys::get().applyTo (file, keys);
    return keys;
}

void update (const std::function<bool (juce::PropertySet&)>& change)
{
    const auto file = getSettingsFile();
    const std::lock_guard inProcess (processMutex());
    const SettingsLock lock (file, SettingsLock::Wait::withinAllowance);
    store (file, lock, change);
}

bool writeValuesWaitingForTheLock()
{
    // Called on every editor tick: nothing more than a look while no value
    // waits.
    const std::lock_guard inProcess (processMutex());
    if (! UnwrittenKeys::get().waitsForTheLock())
        return true;
    const auto file = getSettingsFile();
    if (! UnwrittenKeys::get().waitsForTheLock (file))
        return true;

    const SettingsLock lock (file, SettingsLock::Wait::never);
    store (file, lock, [] (juce::PropertySet&) { return false; });
    return ! UnwrittenKeys::get().waitsForTheLock (file);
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

/*
 * Opens a library and goes through the CLAP start-up in order: find clap_entry, check it, call
 * init, ask for the factory. The first step that fails leaves its reason in m_error, and the
 * constructor then undoes what was reached. m_initialised decides both whether deinit is due and
 * whether getFactory may call into the module.
 */
#include "tests/host/ClapModule.h"

#include <cstring>

#if defined(_WIN32)
 #if ! defined(WIN32_LEAN_AND_MEAN)
  #define WIN32_LEAN_AND_MEAN
 #endif
 #if ! defined(NOMINMAX)
  #define NOMINMAX
 #endif
 #include <windows.h>
#else
 #include <dlfcn.h>
#endif

namespace quillane::test
{

namespace
{

#if defined(_WIN32)
std::wstring widened (const std::string& utf8)
{
    const int length = MultiByteToWideChar (CP_UTF8, 0, utf8.c_str(), -1, nullptr, 0);
    // A failed measurement gives 0; the string then holds a single null, so it reads as an empty
    // path. Otherwise length includes the terminating null.
    std::wstring wide (static_cast<std::size_t> (length > 0 ? length : 1), L'\0');
    MultiByteToWideChar (CP_UTF8, 0, utf8.c_str(), -1, wide.data(), length);
    return wide;
}

void* openLibrary (const std::string& path, std::string& error)
{
    HMODULE library = LoadLibraryW (widened (path).c_str());
    if (! library)
        error = "LoadLibraryW failed with error " + std::to_string (GetLastError());
    return reinterpret_cast<void*> (library);
}

void* findSymbol (void* library, const char* name)
{
    const FARPROC symbol = GetProcAddress (static_cast<HMODULE> (library), name);
    void* address = nullptr;
    // Copies the bits, since a static_cast cannot turn a function pointer into void*.
    std::memcpy (&address, &symbol, sizeof address);
    return address;
}

void closeLibrary (void* library)
{
    FreeLibrary (static_cast<HMODULE> (library));
}
#else
void* openLibrary (const std::string& path, std::string& error)
{
    // RTLD_NOW makes an unresolved function fail here rather than at its first call; RTLD_LOCAL
    // keeps the module's symbols out of the lookup for libraries loaded later.
    void* library = dlopen (path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (! library)
    {
        const char* reason = dlerror();
        error = std::string ("dlopen failed: ") + (reason ? reason : "unknown reason");
    }
    return library;
}

void* findSymbol (void* library, const char* name)
{
    return dlsym (library, name);
}

void closeLibrary (void* library)
{
    dlclose (library);
}
#endif

} // namespace

ClapModule::ClapModule (std::string path) : m_path (std::move (path))
{
    load();
    if (! m_initialised)
        unload();
}

ClapModule::~ClapModule()
{
    unload();
}

void ClapModule::load()
{
    m_library = openLibrary (m_path, m_error);
    if (! m_library)
        return;
    m_entry = static_cast<const clap_plugin_entry_t*> (findSymbol (m_library, "clap_entry"));
    if (! m_entry)
    {
        m_error = "the module exports no clap_entry";
        return;
    }
    if (! clap_version_is_compatible (m_entry->clap_version))
    {
        m_error = "the entry's CLAP version is not compatible";
        return;
    }
    if (! m_entry->init || ! m_entry->deinit || ! m_entry->get_factory)
    {
        m_error = "the entry lacks init, deinit or get_factory";
        return;
    }
    if (! m_entry->init (m_path.c_str()))
    {
        m_error = "the entry's init returned false";
        return;
    }
    m_initialised = true;
    m_factory = static_cast<const clap_plugin_factory_t*> (m_entry->get_factory (CLAP_PLUGIN_FACTORY_ID));
}

void ClapModule::unload()
{
    // deinit is code inside the library, so it must run before the close, and only after an init
    // that succeeded. The resets make a second call harmless: after a failed load the constructor
    // and the destructor both get here.
    if (m_initialised)
        m_entry->deinit();
    m_initialised = false;
    m_factory = nullptr;
    m_entry = nullptr;
    if (m_library)
        closeLibrary (m_library);
    m_library = nullptr;
}

const void* ClapModule::getFactory (const char* factoryId) const
{
    return m_initialised ? m_entry->get_factory (factoryId) : nullptr;
}

} // namespace quillane::test

#pragma once

#include "clap/abi/clap.h"

#include <string>

namespace quillane::test
{

// A loaded CLAP module: opens the library, finds clap_entry, checks its version and calls
// init with the module's path. The destructor calls deinit and unloads the library.
// loaded() tells whether all steps succeeded; error() says which one did not.
class ClapModule
{
public:
    explicit ClapModule (std::string path);
    ~ClapModule();
    ClapModule (const ClapModule&) = delete;
    ClapModule& operator= (const ClapModule&) = delete;

    bool loaded() const { return m_initialised; }
    const std::string& error() const { return m_error; }
    const std::string& path() const { return m_path; }

    const clap_plugin_entry_t* entry() const { return m_entry; }
    // The entry's "clap.plugin-factory", or null.
    const clap_plugin_factory_t* factory() const { return m_factory; }
    // The entry's answer for any factory id, or null when not loaded.
    const void* getFactory (const char* factoryId) const;

private:
    void load();
    void unload();

    std::string m_path;
    std::string m_error;
    void* m_library = nullptr;
    const clap_plugin_entry_t* m_entry = nullptr;
    const clap_plugin_factory_t* m_factory = nullptr;
    bool m_initialised = false;
};

} // namespace quillane::test

/*
 * Forwards each settings call to one process-wide store, either the bound one or an in-memory
 * fallback. Reads go straight to it, while changes pass through Changing(), which first asks for
 * the writer that flushes them later.
 */
#include "engine/store/Prefs.h"

#include <memory>

#include "engine/store/StoreWriter.h"
#include "engine/systems/Systems.h"

namespace engine {

namespace {
SettingsStore* bound = nullptr;

SettingsStore& Unbound()
{
    static std::unique_ptr<SettingsStore> memory = std::make_unique<SettingsStore>();
    return *memory;
}

// The running application's writer must exist for changes to be written behind; it
// is not made once the application quits (its systems are shutting down).
void EnsureWriter()
{
    if (Systems::exists() && !Systems::current().quitting()) Systems::current().get<StoreWriter>();
}
}  // namespace

// Takes no ownership. Null sends later calls back to the in-memory store, and values set there are
// not copied into a newly bound one.
void Prefs::Bind(SettingsStore* store)
{
    bound = store;
    EnsureWriter();
}

// Null is never a match, even while nothing is bound.
bool Prefs::IsBoundTo(const SettingsStore* store) { return store && bound == store; }
SettingsStore& Prefs::store() { return bound ? *bound : Unbound(); }

SettingsStore& Prefs::Changing()
{
    EnsureWriter();
    return store();
}

int Prefs::GetInt(std::string_view key, int def) { return store().GetInt(key, def); }
void Prefs::SetInt(std::string_view key, int value) { Changing().SetInt(key, value); }
std::string Prefs::GetString(std::string_view key, std::string_view def) { return store().GetString(key, def); }
void Prefs::SetString(std::string_view key, std::string_view value) { Changing().SetString(key, value); }
bool Prefs::HasKey(std::string_view key) { return store().Has(key); }
StoredKind Prefs::KindOf(std::string_view key) { return store().KindOf(key); }
void Prefs::DeleteKey(std::string_view key) { Changing().Delete(key); }
void Prefs::DeleteAll() { Changing().DeleteAll(); }
// Flushes at once, so it asks for no writer.
void Prefs::Save() { store().Flush(); }

}  // namespace engine

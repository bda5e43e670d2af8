/*
 * Flushes pending settings when due each frame, and at shutdown regardless.
 */
#include "engine/store/StoreWriter.h"

#include "engine/store/Prefs.h"

namespace engine {

void StoreWriter::LateFrame() { Prefs::store().FlushIfDue(); }
void StoreWriter::Shutdown() { Prefs::store().Flush(); }

}  // namespace engine

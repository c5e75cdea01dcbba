#pragma once

#include <QString>

// Features that may be off keep their heavy libraries (the calendar store client, the place
// namer, the sound library of the chimes) out of the program's start: their code sits in a
// small library of its own, "libvorel_<name>.so" beside Vorel's own library, opened the first
// time the feature needs it. Main thread only.
namespace OnDemandLibrary {

// The function `symbol` of the library `name`, loading the library on first use; null when it
// is missing, cannot be loaded or lacks the symbol (said on the console with the library's
// path; a library that could not be loaded is not tried again).
void *resolve(const char *name, const char *symbol);

// Whether the library `name` has been loaded in this process.
bool isLoaded(const char *name);

// The file of the library `name`: "libvorel_<name>.so" in the folder of Vorel's own library.
QString pathOf(const char *name);

} // namespace OnDemandLibrary

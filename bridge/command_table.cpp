#include "bridge/qel_impl.h"

// Every command that the library knows. Any other name goes to the plugins.
QELImple::CommandMap QELImple::MakeCommandMap() {
    return {
        // Lifecycle
        {"InitQEL", &QELImple::InitQEL},
        {"SetIdentifier", &QELImple::SetIdentifier},
        {"RunQEL", &QELImple::RunQEL},
        {"UnloadPlugin", &QELImple::UnloadPlugin},

        // Devices, sources and streams

        // Dialogs and recording

        // Audio endpoints

        // Window, notices and storage

        // Machine

        // Programs
    };
}

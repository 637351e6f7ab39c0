#include "qel/qel_interface.h"

#include "bridge/qel_impl.h"
#include "platform/guarded.h"

QELInterface::QELInterface() = default;
QELInterface::QELInterface(const QELInterface&) = default;
QELInterface& QELInterface::operator=(const QELInterface&) = default;
QELInterface::~QELInterface() = default;

QELInterface* QELInterface::Create(void* host) {
    QELInterface* bridge = nullptr;
    Guarded([&] { bridge = new QELImple(static_cast<HostCallback*>(host)); });
    return bridge;
}

void QELInterface::Destroy(QELInterface*& obj) {
    // The destructor delivers sent messages, so the host's window procedure may get here again.
    if (obj && !static_cast<QELImple*>(obj)->IsClosing()) {
        delete obj;
    }
    // Not before: the last replies may still reach the bridge through this pointer.
    obj = nullptr;
}

#include "TooLargeForMemory.h"

#include <QFile>

#if defined(__SANITIZE_ADDRESS__)
// The allocation of a file larger than all memory must fail as it does without the sanitizer,
// not end the test.
extern "C" const char* __asan_default_options() {
    return "allocator_may_return_null=1";
}
#endif

const char* WriteTooLargeForMemory(const TempHome& home, const QString& name) {
    QFile overcommit(QStringLiteral("/proc/sys/vm/overcommit_memory"));
    if (overcommit.open(QIODevice::ReadOnly) && overcommit.readAll().trimmed() == "1") {
        return "this system grants any allocation, so the file would be read into swap";
    }
    QFile huge(home.Path(name));
    if (!huge.open(QIODevice::WriteOnly) || !huge.resize((qint64{1} << 40) + 4096)) {
        return "the file system holds no file that large";
    }
    return nullptr;
}

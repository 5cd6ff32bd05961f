#include "SaveLoopContent.h"

#include <cstdio>

// Saves the logs of letters B and A in turn over the file named by the one argument until it is
// killed. It says "ready" once it is about to save for the first time.
int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fputs("usage: save_loop <file>\n", stderr);
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    const RecordList a = SaveLoopContent(u'A');
    const RecordList b = SaveLoopContent(u'B');
    std::puts("ready");
    std::fflush(stdout);
    for (;;) {
        b.SaveLines(path);
        a.SaveLines(path);
    }
}

// Writes the files of a benchmark into a folder: brevolnt.sdf with the given count of tariffs,
// brevolnt.bvl with the given count of costed records, and a brevolnt.ini whose modem is read
// from a plain file there, so that the program and brevolnt-cli run on them with
// BREVOLNT_HOME set to the folder. With --volumes it also writes brevolnt.bvv, the volume file
// of the log, with a line for each record.
// Usage: make_bench_files FOLDER RECORDS TARIFFS [--volumes]

#include "LogGenerator.h"
#include "Medians.h"
#include "tariff/DateFormat.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstdio>

namespace {

bool Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QStringList arguments = QCoreApplication::arguments();
    const bool volumes = arguments.removeAll(QStringLiteral("--volumes")) > 0;
    if (arguments.size() != 4) {
        std::fprintf(stderr, "usage: make_bench_files FOLDER RECORDS TARIFFS [--volumes]\n");
        return 2;
    }
    const QDir folder(arguments.at(1));
    DateFormat::SetCurrent(DateFormat{});
    WriteBenchFiles(folder.filePath(QStringLiteral("brevolnt.sdf")),
                    folder.filePath(QStringLiteral("brevolnt.bvl")), ArgumentOr(arguments, 2, 0),
                    ArgumentOr(arguments, 3, 8), 1996);
    if (volumes) {
        WriteBenchVolumes(folder.filePath(QStringLiteral("brevolnt.bvl")),
                          folder.filePath(QStringLiteral("brevolnt.bvv")));
    }
    const QString ports = folder.filePath(QStringLiteral("ports"));
    const bool written =
        Write(ports, QByteArray(1024, '0')) &&
        Write(folder.filePath(QStringLiteral("brevolnt.ini")),
              "[Modem]\r\nPort=2\r\nMethod=register\r\nRegisterFile=" + ports.toUtf8() + "\r\n");
    return written ? 0 : 1;
}

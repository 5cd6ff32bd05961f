#include "StreamedLog.h"

#include "TariffFiles.h"
#include "records/RecordList.h"

StreamedLog::StreamedLog(const CliContext& context) {
    // Read only to fail as TariffFiles fails; no streamed command looks at a tariff.
    RecordList(RecordList::Order::Sorted).LoadLines(context.ServicesPath());
    log_ = std::make_unique<RecordFileReader>(context.LogPath());
}

#pragma once

class LogStore;
class SessionJournal;
class TariffEngine;
class UserPrompts;

// Logs the session of a journal that a run which never ended (a crash, a power cut) left
// behind, as its close would have logged it at the journal's last write: the start date and
// time, the name and id of its tariff, the timed length so far without a negotiation delay, and
// the data text "Recovered Record"; then removes the journal. A session of 1000 ms or less
// leaves no record, as at every close, and a record already logged from the same journal is not
// logged again. LogLines must hold the loaded log.
//
// A journal that cannot be read, or whose record cannot be made, is set aside (".bad") and told
// through the prompts' Warning: it is neither lost silently nor told again at the next start.
// Throws what RecostFrom and SaveLog throw; the journal then stays for the next start.
void RecoverInterruptedSession(const SessionJournal& journal, LogStore& log, TariffEngine& tariff,
                               UserPrompts& prompts);

#pragma once

#include <QString>

class LogStore;
class SessionJournal;
class TariffEngine;
class UserPrompts;

// Logs each session of a journal that a run which never ended (a crash, a power cut) left
// behind, as its close at the journal's last write would have logged it: the start date and
// time, the name and id of its tariff, the timed length so far with the negotiation delay of
// a session that the carrier started, and the data text "Recovered Record"; then removes the
// journal. A session of 1000 ms or less leaves no record, as at every close, and a session that
// is in the log already (saved before the journal could be removed, or saved later by Save As
// after its own save failed) is not logged again. LogLines must hold the loaded log.
//
// Returns what to tell the user of the recovered sessions, a line for each; empty when none
// was logged.
//
// A journal that cannot be read, or a record of which cannot be made, is set aside (".bad")
// with the log left as it was, and told through the prompts' Warning: it is neither lost
// silently nor told again at the next start. Throws what RecostChanges and SaveLog throw; the
// journal then stays for the next start.
QString RecoverInterruptedSession(const SessionJournal& journal, LogStore& log,
                                  TariffEngine& tariff, UserPrompts& prompts);

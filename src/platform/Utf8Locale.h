#pragma once

// Qt takes the locale of each category (dates, numbers, money, messages) from the environment
// itself, but wants the C library's characters in UTF-8 and warns on standard error when the
// environment names a locale that is not installed or not UTF-8 (as cron jobs and containers
// do). Called first thing in main(), before the application object: it settles the C library's
// characters to UTF-8 and leaves the names Qt reads the other categories from as the user set
// them.
void SettleUtf8Locale();

/*
 * Keeps most-recent-first entry lists in the profile store: loaded at first, extended in memory,
 * then saved under consecutive numbers.
 */
#include "combohistory.h"
#include "core/profilestore.h"

QStringList LoadHistory(const ProfileStore &store, const QString &section)
{
    QStringList out;
    for (int n = 0;; ++n) {
        const QString entry = store.GetProfileString(section, QString::number(n), QString());
        // A missing value reads as the empty default, so a gap in the numbering ends the list.
        if (entry.isEmpty()) return out;
        out << entry;
    }
}

bool AddToHistory(QStringList &entries, const QString &text)
{
    if (text.isEmpty() || entries.contains(text, Qt::CaseSensitive)) return false;
    entries.prepend(text);
    return true;
}

void SaveHistory(ProfileStore &store, const QString &section, const QStringList &entries)
{
    if (entries.isEmpty() || entries.first().isEmpty()) return;
    int written = 0;
    for (const QString &entry : entries) {
        if (entry.isEmpty() || written == kHistoryMaxEntries) break;
        if (entry.size() > kHistoryMaxEntryLength) continue;
        // The number advances only on a write, so a skipped long entry leaves no gap to stop
        // LoadHistory.
        store.WriteProfileString(section, QString::number(written++), entry);
    }
}

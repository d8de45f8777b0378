#pragma once
#include <QString>
#include <QStringList>

class ProfileStore;

// The histories of the wizards' file and address fields, one profile section
// each, values "0", "1", ... with the most recent entry under "0".
inline const QString kImageHistory = QStringLiteral("Image MRU");
inline const QString kDynamicImageHistory = QStringLiteral("Dynamic Image MRU");
inline const QString kLinkHistory = QStringLiteral("Link MRU");
inline const QString kFormActionHistory = QStringLiteral("Form Action MRU");

inline constexpr int kHistoryMaxEntries = 50;
// A longer entry is kept out of the saved history: cut short, a path would
// point nowhere.
inline constexpr int kHistoryMaxEntryLength = 263;

// Values "0", "1", ... up to the first missing or empty one.
QStringList LoadHistory(const ProfileStore &store, const QString &section);

// Puts `text` at the top unless it is empty or an equal entry (with case)
// exists; an existing entry keeps its place. Returns whether it was added.
bool AddToHistory(QStringList &entries, const QString &text);

// Writes the entries up to the first empty one, at most 50, leaving out those
// longer than kHistoryMaxEntryLength. Nothing is written when the first entry
// is empty. Values numbered above the last one written are left as they are.
void SaveHistory(ProfileStore &store, const QString &section, const QStringList &entries);

#pragma once
#include <QString>

// How file names chosen with a wizard's Browse button are written into a page.

// `target` relative to the folder of `base` (the document's full file name).
// Drive paths ("C:\..."): components compared without case, "..\" steps and
// backslashes. Absolute POSIX paths ("/..."): components compared with case,
// "../" steps and slashes. In both, "." and ".." are resolved first. Anything
// else (an empty base, different drives, UNC or relative paths, one path of
// each kind) gives `target` unchanged.
QString MakeRelativePath(const QString &base, const QString &target);

// `path` with every backslash turned into a forward slash.
QString ForceForwardSlashes(const QString &path);

// The options applied to a chosen file's full path, in their order: first made
// relative to a saved document, then given forward slashes.
QString FormatChosenPath(const QString &fullPath, const QString &documentPath, bool relativePaths,
                         bool forceForwardSlashes);

#pragma once
#include "core/textencoding.h"
#include <QByteArray>
#include <QString>
#include <QUrl>

// The preview serves the page being edited from memory under its own scheme,
// and the files beside it from the document's folder. These rules decide which
// addresses the page may reach; everything else is refused.
inline constexpr char kPreviewScheme[] = "mq-preview";

// The page's address: the document's file name under a host of its own, so that
// relative addresses resolve beside it and another document never shares it.
QUrl PreviewPageUrl(int serial, const QString &docPath);

// The local file a preview address stands for: the folder's own file for an
// address of the scheme or a file: address, and only when it exists inside
// `folder` once links and ".." are resolved, and neither the address nor the
// file passes through a hidden name below `folder` (".well-known" excepted).
// Empty otherwise, and always for an untitled document (no folder).
QString PreviewLocalFile(const QUrl &url, const QString &folder);

// Whether the page may request `url` at all: the preview scheme, data:, blob:,
// about:, and files inside `folder`. No network address of any kind.
bool IsAllowedPreviewRequest(const QUrl &url, const QString &folder);

// The content type the page is served with, so it is decoded as the editor shows it.
QByteArray PreviewContentType(TextEncoding encoding);

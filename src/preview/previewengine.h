#pragma once
#include <QByteArray>
#include <QString>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineUrlSchemeHandler>

class QWebEngineProfile;

// What the preview shows: the page's bytes from memory, and the folder its
// relative parts are read from (empty for an untitled document).
struct PreviewSnapshot {
    QUrl url;
    QByteArray bytes;
    QByteArray contentType;
    QString folder;
};

// Serves the page from memory and, under the same host, the files of its folder.
class PreviewSchemeHandler : public QWebEngineUrlSchemeHandler {
    Q_OBJECT
public:
    using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;
    void SetSnapshot(PreviewSnapshot snapshot) { snapshot_ = std::move(snapshot); }
    const PreviewSnapshot &snapshot() const { return snapshot_; }
    void requestStarted(QWebEngineUrlRequestJob *job) override;

private:
    PreviewSnapshot snapshot_;
};

// Refuses every request outside the preview scheme, data:, blob:, about: and
// the files of the document's folder, before anything is fetched.
class PreviewRequestGuard : public QWebEngineUrlRequestInterceptor {
    Q_OBJECT
public:
    explicit PreviewRequestGuard(const PreviewSchemeHandler &handler, QObject *parent = nullptr)
        : QWebEngineUrlRequestInterceptor(parent), handler_(handler) {}
    void interceptRequest(QWebEngineUrlRequestInfo &info) override;

private:
    const PreviewSchemeHandler &handler_;
};

// The page of the preview: it goes only where the program sends it. Links, form
// submits, redirects and script navigation stay where they are; new windows,
// permissions and the like are refused.
class PreviewPage : public QWebEnginePage {
    Q_OBJECT
public:
    PreviewPage(QWebEngineProfile *profile, QObject *parent);
    // Shows `url`; `again` reloads the same address so the page keeps its place.
    void Show(const QUrl &url, bool again);

signals:
    // A link the user asked to open elsewhere (a middle click).
    void linkOpenRequested(const QUrl &url);

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;

private:
    QUrl allowed_;   // the one address the program itself is loading
};

// The preview's own profile: off the record, nothing cached or kept, its scheme
// served from `handler`, every request passed through the guard.
QWebEngineProfile *MakePreviewProfile(PreviewSchemeHandler *handler, QObject *parent);

// Registers the preview scheme; must run before the application object exists.
void RegisterPreviewScheme();

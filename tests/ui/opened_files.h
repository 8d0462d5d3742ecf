#pragma once
// Stands in for the desktop's default application while it lives: the files the program
// asks the desktop to open are recorded instead of opened.
#include <QObject>
#include <QStringList>
#include <QUrl>

namespace veltora::test {

class OpenedFiles : public QObject {
    Q_OBJECT
public:
    OpenedFiles();
    ~OpenedFiles() override;

    QStringList files;

public slots:
    void Open(const QUrl& url);
};

}  // namespace veltora::test

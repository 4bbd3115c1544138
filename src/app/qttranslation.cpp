/*
 * Tries three folders in order and installs the first Qt base translation that loads, with the
 * application object as the translator's parent.
 */
#include "app/qttranslation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

bool InstallQtTranslation(QCoreApplication& app) {
    const QString folders[] = {QStringLiteral(":/translations"),
                               QCoreApplication::applicationDirPath() +
                                   QStringLiteral("/translations"),
                               QLibraryInfo::path(QLibraryInfo::TranslationsPath)};
    for (const QString& folder : folders) {
        auto* translator = new QTranslator(&app);
        if (translator->load(QStringLiteral("qtbase_zh_CN"), folder) &&
            QCoreApplication::installTranslator(translator))
            return true;
        // Without this a rejected translator would stay a child of app for the rest of the run.
        delete translator;
    }
    return false;
}

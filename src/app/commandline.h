// The program path given on the editor's command line.
#pragma once

#include <QString>
#include <QStringList>

// The whole command line after the program name, taken as one path: on Windows the raw text the
// system passes (one pair of enclosing quotes removed), elsewhere the arguments joined by single
// blanks. Empty when nothing was given.
QString GetCommandLinePath(const QStringList& arguments);

#ifdef _WIN32
// The path in a whole Windows command line (the program name first, as GetCommandLineW gives it).
QString PathFromCommandLine(const QString& line);
#endif

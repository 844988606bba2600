#pragma once
// The writers the desktop front end adds to the report engine: PDF (the laid-out pages painted, as the
// preview shows them) and XLSX (the records with their group values as columns, typed, under a title and
// criteria block). registerExportWriters() makes them the engine's writers for .pdf and .xlsx, for the
// preview and the script driver alike; without a running application the PDF writer starts an offscreen
// one, so a script exports without a display.
#include <QString>
#include <stdexcept>

#include "platform/desktop/Desktop.h"

class QPrinter;

namespace hq::ui {

class ExportError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

void registerExportWriters();

// Prints the pages the printer's range asks for (all when none is set), each page fitted to the paper.
void printPages(const desktop::PreviewContent& content, QPrinter& printer,
                const engine::ExportProgress& progress = {});

// A workbook sheet's name from a report title: no characters a sheet name may not hold, at most 31
// characters, cut between words.
QString sheetNameOf(const QString& title);

}  // namespace hq::ui

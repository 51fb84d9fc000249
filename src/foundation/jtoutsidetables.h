#pragma once

#include "foundation/jtoutsidehtml.h"

#include <QString>

// Qt's HTML reader builds the whole grid of each table before anything can
// check it, and a grid grows with the square of its markup: a row of many
// cells followed by many rows, or rows of cells that each span thousands of
// columns. HTML whose tables may hold more than MaxTableCells cells in
// their grids, as far as the markup tells before Qt reads it, is read with
// no table in it.

// The cells in the grids (rows × columns) of all the tables that Qt builds
// from the HTML, counted on its tags as Qt's reader reads them: every "<"
// that Qt reads as a tag, a name and attributes in any quoting and with
// character references, a cell's columns as Qt bounds them. Where the
// markup leaves open which row or table a cell or a row goes to (closing
// tags that Qt may skip, rows and tables that Qt makes for cells outside
// them), each counts in every table still open, which counts more; only
// markup that ends rows with other elements' ends where Qt also makes
// tables of its own can make Qt build somewhat more (a quarter more in
// such markup made at random), which takeOutRefused then finds in Qt's
// reading.
double estimatedTableCells(const QString& html);

// The HTML as it is when estimatedTableCells is at most MaxTableCells;
// otherwise the HTML in which every table, row and cell tag is a "div", so
// that Qt reads each cell's text as a paragraph, in order, and builds no
// grid at all.
QString htmlWithoutOversizedTables(const QString& html);

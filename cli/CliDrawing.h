#pragma once

#include "timing/CarrierDetection.h"

#include <QCoreApplication>
#include <memory>

class CliContext;

// The commands that draw: the chart and the PDF files of the listing and the report. They draw
// text in fonts, which takes Qt Gui and its printing, so brevolnt-cli itself holds none of them
// (nor the carrier read from NetworkManager, below) and loads Qt Core alone: it hands such a
// command over to the drawing program, which runs the same command line in its place
// (CliHandOver.cpp), and the drawing program draws (CliDrawing.cpp).

// The application of the program: a GUI application in the drawing program, which draws
// offscreen unless the environment names a platform, and a core application in brevolnt-cli.
std::unique_ptr<QCoreApplication> MakeApplication(int& argc, char* argv[]);

int RunChart(CliContext& context);
// listing --pdf FILE and report --pdf FILE, called before anything is read.
int WriteListingPdf(CliContext& context);
int WriteReportPdf(CliContext& context);

// The carrier sources of the method chosen. NetworkManager is asked over the system bus, which
// takes Qt D-Bus: brevolnt-cli hands the carrier command over for it, called before anything is
// written, and the drawing program, which links it, reads it.
CarrierSourceFactory CarrierSources(CarrierMethod method);

// PlotterraMain.cpp: the program's entry and its one application object.

#include "plotterra/PlotterraApp.h"

CPlotterraApp theApp;

int main(int argc, char** argv)
{
  return AfxWinMain(argc, argv);
}

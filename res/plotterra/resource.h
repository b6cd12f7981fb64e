#pragma once
// resource.h: Plotterra's numeric ids: resources, strings, dialogs, controls and commands.

// ---- resources and strings ------------------------------------------------------------------
#define IDR_PLOTTERRATYPE 106  // document template: its string, the document frames' menu and icon
#define IDR_MAINFRAME 128      // main frame; string 128 is the application name

// ---- bitmaps and icons of the GDI drawing proxy ---------------------------------------------
#define IDB_SAMPLE1 129            // the sample pictures of the image names "1.xxx" to "4.xxx"
#define IDB_SAMPLE2 130
#define IDB_SAMPLE3 132
#define IDB_SAMPLE4 133
#define IDI_MARK_1006 106          // the icon of mark 1006 (the documents' icon as well)
#define IDI_MARK_1101 118          // the icon of mark 1101

// ---- render-mode dialog ---------------------------------------------------------------------
#define IDD_APPLOOK 456
#define IDC_APPLOOK_GDI 1012       // first radio button of the drawing mode group
#define IDC_APPLOOK_GDIPLUS 1013
#define IDC_APPLOOK_SHOW 1015      // show the dialog at start-up
#define IDC_APPLOOK_APPLY 1067
#define IDC_APPLOOK_LINKS 1342     // links and ports

// ---- commands -------------------------------------------------------------------------------
#define ID_MARK_TOOLBAR 40019      // document frames' menu item: enabled, without effect
#define ID_OPTIONS 40022           // options dialog
#define ID_APP_LOOK 40049          // render-mode dialog from the application's menu
#define ID_VIEW_APP_LOOK 32783     // render-mode dialog from the main frame

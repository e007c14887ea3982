#pragma once

// Identifiers of Tavelo's resources and commands, in one place.

#define IDD_ABOUTBOX 100
#define IDR_MAINFRAME 128
#define IDI_DOCUMENT 129
#define IDB_TITLE 131
#define IDB_TITLE_MASK 132
#define IDB_BANNER 133
#define IDB_BANNER_MASK 134

#define ID_VIEW_TITLE 32773
#define ID_VIEW_SCENE1 32775
#define ID_VIEW_SCENE2 32777
#define ID_VIEW_SCENE3 32779
#define ID_VIEW_SCENE4 32780
#define ID_VIEW_SCENE5 32781
#define ID_VIEW_SCENE6 32782
#define ID_VIEW_SCENE7 32783

#define ID_EDIT_UNDO 57643
#define ID_EDIT_CUT 57635
#define ID_EDIT_COPY 57634
#define ID_EDIT_PASTE 57637
#define ID_NEXT_PANE 57680
#define ID_PREV_PANE 57681

#define AFX_IDS_APP_TITLE 57344

#define IDOK 1

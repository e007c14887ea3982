#pragma once

// Identifiers of Tavelo's resources and commands, in one place; the
// framework's own are in platform/framework/AfxRes.h.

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

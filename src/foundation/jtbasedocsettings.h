#pragma once

// The document-view settings of the group "BaseDoc": the resolutions of
// pictures for the clipboard, for exported files and for inserted objects,
// the crop margin, PNG transparency, the view zoom, and whether the
// first-run interview has been finished. The document holds them; the
// window preferences edit them.
struct JTBaseDocSettings
{
    int copyResolution = 300;
    int exportResolution = 300;
    int oleResolution = 300;
    int cropMargin = 5;
    bool transparentPNG = true;
    // The stored view zoom, which the renderer and the text box apply.
    double viewZoom = 1.5;
    bool interviewed = false;
    bool checkedWordIntegration = false;

    // Reads the group from the application's default settings, clamping
    // resolutions to 36..1200, the crop margin to 0..1000 and the zoom as
    // viewZoomSetting does.
    void read();
    // Writes the group and syncs the settings file.
    void write() const;
};

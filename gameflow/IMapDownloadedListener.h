// Told when a map download it was given ends.
#pragma once

class IMapDownloadedListener {
public:
    virtual void onDownloadSuccess() = 0;
    virtual void onDownloadError() = 0;

protected:
    ~IMapDownloadedListener() = default;
};

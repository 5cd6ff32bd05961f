/*
 * Holds one descriptor, or -1 for none; a move hands it over and leaves -1 behind, so two objects
 * never close the same one.
 */
#pragma once

#include <unistd.h>
#include <utility>

// A file descriptor that its owner closes when it goes.
class Descriptor {
public:
    Descriptor() = default;
    explicit Descriptor(int fd)
        : fd_(fd) {}
    Descriptor(Descriptor&& other) noexcept
        : fd_(std::exchange(other.fd_, -1)) {}
    Descriptor& operator=(Descriptor&& other) noexcept {
        if (this != &other) {
            // Takes the present descriptor and closes it at the end of this block.
            const Descriptor old(std::move(*this));
            fd_ = std::exchange(other.fd_, -1);
        }
        return *this;
    }
    ~Descriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }

    int Get() const { return fd_; }
    bool Valid() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

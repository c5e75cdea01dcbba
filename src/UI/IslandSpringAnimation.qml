import QtQuick
import Vorel

// The island's spring: a response (seconds) and a damping fraction, turned by Theme into the
// parameters SpringAnimation runs with. Every spring of the island goes through here.
SpringAnimation {
    property var preset: Theme.microSpring
    property real response: preset.response
    property real dampingFraction: preset.dampingFraction

    spring: Theme.springStiffness(response, dampingFraction)
    damping: Theme.springDamping(response, dampingFraction)
    mass: 1
    // Close enough to rest for positions and sizes in points; scales and opacities set less.
    epsilon: 0.25
}

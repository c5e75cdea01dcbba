#pragma once

#include <QString>

// One piece of feedback as the user gave it: the stars chosen (1 to 5) and the review exactly
// as typed (it may be empty or only white space).
struct FeedbackSubmission {
    int rating = 0;
    QString review;
};

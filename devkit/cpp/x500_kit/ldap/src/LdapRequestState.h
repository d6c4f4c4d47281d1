#pragma once

// Where the answer to one request stands; shared by search and operation results.
enum class LdapRequestState {
    InProgress = 0, // waiting for the server
    Done = 1,       // the server's final answer arrived and reported success (operations: any code)
    Failed = 2,     // refused, cut short, timed out, or the connection or bind was lost before the answer
};

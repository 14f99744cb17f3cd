// Shortest path in a maze with breadth-first search using std::queue of
// std::pair: finds the distance from S to E and marks the path with '*'.
#include <iostream>
#include <queue>
#include <string>
#include <utility>
#include <vector>

// The search spreads from the start cell in order of distance, recording for each reached cell its
// distance and the cell it came from. Following those parent links back from E then draws the
// route. Rows must all have equal width, since cols is taken from the first.
int main() {
    std::vector<std::string> maze = {
        "####################", "#S.....#...........#", "#.####.#.#########.#",
        "#.#....#.#.......#.#", "#.#.####.#.#####.#.#", "#.#......#.....#...#",
        "#.########.#.#.#####", "#..........#.#.....#", "############.#####.#",
        "#............#....E#", "####################",
    };
    const int rows = static_cast<int>(maze.size());
    const int cols = static_cast<int>(maze[0].size());
    // -1 means not reached yet, which also keeps a cell from being queued twice.
    std::vector<std::vector<int>> dist(rows, std::vector<int>(cols, -1));
    std::vector<std::vector<std::pair<int, int>>> parent(
        rows, std::vector<std::pair<int, int>>(cols, {-1, -1}));
    std::queue<std::pair<int, int>> q;
    // The start is fixed at (1,1), where the maze has S.
    q.push({1, 1});
    dist[1][1] = 0;
    const int dr[4] = {-1, 1, 0, 0};
    const int dc[4] = {0, 0, -1, 1};
    std::pair<int, int> end = {-1, -1};
    int visited = 0;
    while (!q.empty()) {
        std::pair<int, int> cur = q.front();
        q.pop();
        visited++;
        // Cells leave the queue in order of distance, so E's distance is already minimal here.
        if (maze[cur.first][cur.second] == 'E') {
            end = cur;
            break;
        }
        for (int d = 0; d < 4; d++) {
            int nr = cur.first + dr[d], nc = cur.second + dc[d];
            // Bounds come first, as the next line indexes with nr and nc.
            if (nr < 0 || nr >= rows || nc < 0 || nc >= cols) continue;
            if (maze[nr][nc] == '#' || dist[nr][nc] != -1) continue;
            dist[nr][nc] = dist[cur.first][cur.second] + 1;
            parent[nr][nc] = cur;
            q.push({nr, nc});
        }
    }
    std::cout << "cells visited: " << visited << "\n";
    if (end.first < 0) {
        std::cout << "no path\n";
        return 0;
    }
    std::cout << "shortest path length: " << dist[end.first][end.second] << "\n";
    // Starting at E's parent and stopping at S keeps both letters visible.
    std::pair<int, int> p = parent[end.first][end.second];
    while (maze[p.first][p.second] != 'S') {
        maze[p.first][p.second] = '*';
        p = parent[p.first][p.second];
    }
    for (const std::string& row : maze) std::cout << row << "\n";
    return 0;
}

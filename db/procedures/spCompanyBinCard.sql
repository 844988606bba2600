-- Bin cards of the whole company: every movement at every shop and godown with its location, department,
-- party and the balance after it at that location (counted over every movement of the location and item).
-- The balance is the stock at the last month-end before the movement's month (one row of the month-end
-- table) plus the movements of its own month up to it (same day: by MovementID), read through the
-- location's (location, item, date) index, so a report of one period reads that period and, per line, at
-- most a month of its own card, however long the history.
SELECT 1 AS LineKind, m.MovementID, m.ItemID, i.ItemCode || ' ' || i.ItemDescription AS ItemName,
       m.MovementDate AS SDate, m.MovementType,
       CASE m.MovementType WHEN 'OPN' THEN 'Opening stock' WHEN 'RCV' THEN 'Receipt' WHEN 'TIN' THEN 'Transfer in'
            WHEN 'TOU' THEN 'Transfer out' WHEN 'ISS' THEN 'Issue' WHEN 'SAL' THEN 'Sale' WHEN 'RET' THEN 'Return'
            ELSE 'Adjustment' END AS Particulars,
       m.DocNo, m.ShopID, m.GodownID,
       CASE WHEN m.ShopID IS NULL THEN 'Godown ' || g.GodownName ELSE 'Shop ' || s.ShopName END AS Location,
       coalesce(v.VendorName, c.CustomerName, '') AS Party, m.QtyIn, m.QtyOut, m.QtyIn - m.QtyOut AS NetQty,
       coalesce((SELECT e.Stock FROM MOStockMonthEnd e
                 WHERE e.ItemID = m.ItemID AND e.Kind = CASE WHEN m.GodownID IS NULL THEN 'S' ELSE 'G' END
                   AND e.PlaceID = coalesce(m.GodownID, m.ShopID)
                   AND e.Month < substr(m.MovementDate, 1, 7)
                 ORDER BY e.Month DESC LIMIT 1), 0)
       + CASE WHEN m.GodownID IS NOT NULL
              THEN (SELECT sum(x.QtyIn - x.QtyOut) FROM aStockMovement x
                    WHERE x.GodownID = m.GodownID AND x.ItemID = m.ItemID
                      AND x.MovementDate >= substr(m.MovementDate, 1, 7) || '-01' AND x.MovementDate <= m.MovementDate
                      AND (x.MovementDate < m.MovementDate OR x.MovementID <= m.MovementID))
              ELSE (SELECT sum(x.QtyIn - x.QtyOut) FROM aStockMovement x
                    WHERE x.ShopID = m.ShopID AND x.ItemID = m.ItemID
                      AND x.MovementDate >= substr(m.MovementDate, 1, 7) || '-01' AND x.MovementDate <= m.MovementDate
                      AND (x.MovementDate < m.MovementDate OR x.MovementID <= m.MovementID)) END AS Balance,
       m.UnitCost, (m.QtyIn - m.QtyOut) * m.UnitCost AS Value,
       coalesce(s.DepartmentID, g.DepartmentID) AS DepartmentID, m.CompanyID
FROM aStockMovement m
JOIN aItem i ON i.ItemID = m.ItemID
LEFT JOIN aShops s ON s.ShopID = m.ShopID
LEFT JOIN aGodown g ON g.GodownID = m.GodownID
LEFT JOIN aVendorMaster v ON v.VendorID = m.VendorID
LEFT JOIN aCustomerMaster c ON c.CustomerID = m.CustomerID

-- Bin cards of the whole company: every movement at every shop and godown with its location, department,
-- party and the balance after it at that location (counted over every movement of the location and item).
-- The balance is the sum of the movements of the same location and item up to this one, read through the
-- location's (location, item, date) index, so a report of one period reads that period and, per line, the
-- earlier movements of its own card, never the company's whole history.
SELECT 1 AS LineKind, m.MovementID, m.ItemID, i.ItemCode || ' ' || i.ItemDescription AS ItemName,
       m.MovementDate AS SDate, m.MovementType,
       CASE m.MovementType WHEN 'OPN' THEN 'Opening stock' WHEN 'RCV' THEN 'Receipt' WHEN 'TIN' THEN 'Transfer in'
            WHEN 'TOU' THEN 'Transfer out' WHEN 'ISS' THEN 'Issue' WHEN 'SAL' THEN 'Sale' WHEN 'RET' THEN 'Return'
            ELSE 'Adjustment' END AS Particulars,
       m.DocNo, m.ShopID, m.GodownID,
       CASE WHEN m.ShopID IS NULL THEN 'Godown ' || g.GodownName ELSE 'Shop ' || s.ShopName END AS Location,
       coalesce(v.VendorName, c.CustomerName, '') AS Party, m.QtyIn, m.QtyOut, m.QtyIn - m.QtyOut AS NetQty,
       CASE WHEN m.GodownID IS NOT NULL
            THEN (SELECT sum(x.QtyIn - x.QtyOut) FROM aStockMovement x
                  WHERE x.GodownID = m.GodownID AND x.ItemID = m.ItemID AND x.MovementDate <= m.MovementDate
                    AND (x.MovementDate < m.MovementDate OR x.MovementID <= m.MovementID))
            ELSE (SELECT sum(x.QtyIn - x.QtyOut) FROM aStockMovement x
                  WHERE x.ShopID = m.ShopID AND x.ItemID = m.ItemID AND x.MovementDate <= m.MovementDate
                    AND (x.MovementDate < m.MovementDate OR x.MovementID <= m.MovementID)) END AS Balance,
       m.UnitCost, (m.QtyIn - m.QtyOut) * m.UnitCost AS Value,
       coalesce(s.DepartmentID, g.DepartmentID) AS DepartmentID, m.CompanyID
FROM aStockMovement m
JOIN aItem i ON i.ItemID = m.ItemID
LEFT JOIN aShops s ON s.ShopID = m.ShopID
LEFT JOIN aGodown g ON g.GodownID = m.GodownID
LEFT JOIN aVendorMaster v ON v.VendorID = m.VendorID
LEFT JOIN aCustomerMaster c ON c.CustomerID = m.CustomerID
